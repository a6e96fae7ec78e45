/*
 * Answers a running level from the gameplay screen's own references. While the screen reference is
 * empty, lookups give null and hiding does nothing.
 */
#include "screens/game_play_hud.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "screens/view_game_play.h"
#include "services/scene_bindings.h"

namespace lumen {

GamePlayHud* GamePlayHud::Attach(ViewGamePlay& view) {
  auto* hud = view.gameObject()->AddComponent<GamePlayHud>();
  hud->view_ = &view;
  BindInScene<LevelHud>(hud);
  return hud;
}

Camera* GamePlayHud::HudCamera() const { return view_ ? view_->camera.get() : nullptr; }

GameObject* GamePlayHud::CutterPicture() const { return view_ ? view_->cutterObjectAnimate.get() : nullptr; }

Transform* GamePlayHud::CutterLayer() const { return view_ ? view_->content.get() : nullptr; }

Image* GamePlayHud::CutterSlot(size_t i) const {
  // The index is checked before the access: with three slots, 0 to 2 are looked up and 3 gives
  // null.
  if (!view_ || i >= view_->filledCutters.size()) return nullptr;
  return view_->filledCutters[i].get();
}

void GamePlayHud::HideHud() {
  if (view_) view_->Hide();
}

}  // namespace lumen
