/*
 * Shows the stored star and gem counts as plain numbers. Show refreshes both from GameData, while
 * the two text setters let a caller such as UIManager update one counter without reopening the
 * panel.
 */
#include "meta/ui/ui_hud_panel.h"

#include <fmt/format.h>

#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UIHUDPanel) {
  t.Base<Behaviour>();
  t.Field("starTxt", &UIHUDPanel::starTxt);
  t.Field("gemTxt", &UIHUDPanel::gemTxt);
  t.Field("gems", &UIHUDPanel::gems);
  t.Method("Show", &UIHUDPanel::Show);
  t.Method("Hide", &UIHUDPanel::Hide);
  t.Inject(&UIHUDPanel::Construct);
}

void UIHUDPanel::Construct(GameData* data) { gameData = data; }

void UIHUDPanel::Show() {
  // Filled before activation, so the panel doesn't appear with old numbers. Without game data the
  // texts keep their last values.
  SetPanel();
  gameObject()->SetActive(true);
}
void UIHUDPanel::Hide() { gameObject()->SetActive(false); }
void UIHUDPanel::SetPanel() {
  GameData* data = gameData.get();
  if (!data) return;
  SetStarText(data->Stars());
  SetGemText(data->Gems());
}
void UIHUDPanel::SetStarText(int value) {
  if (starTxt) starTxt->SetText(fmt::format("{}", value));
}
void UIHUDPanel::SetGemText(int value) {
  if (gemTxt) gemTxt->SetText(fmt::format("{}", value));
}

}  // namespace lumen
