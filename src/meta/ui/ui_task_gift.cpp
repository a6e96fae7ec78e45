#include "meta/ui/ui_task_gift.h"

#include <fmt/format.h>

#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_free_bear_screen.h"
#include "persistence/game_data.h"
#include "persistence/gift_data.h"
#include "persistence/player_counter.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UITaskGift) {
  t.Base<Behaviour>();
  t.Field("target", &UITaskGift::target);
  t.Field("bar", &UITaskGift::bar);
  t.Field("value", &UITaskGift::value);
  t.Inject(&UITaskGift::Init);
}

void UITaskGift::Init(GiftData* data) { giftData = data; }

void UITaskGift::Start() { UpdateBar(giftData ? giftData->TaskGiftProgress() : 0, target); }

void UITaskGift::UpdateItem(int stars) {
  if (!giftData || stars <= 0) return;
  int count = AddToCounter(giftData->TaskGiftProgress(), stars);
  int gifts = 0;
  // A full bar gives its gift and starts again with what was spent beyond it.
  if (target > 0) {
    gifts = count / target;
    count %= target;
  }
  giftData->SetTaskGiftProgress(count);
  UpdateBar(count, target);
  for (int i = 0; i < gifts; ++i) GiveGift();
}

void UITaskGift::GiveGift() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  // The bear flies into the star counter and brings the star with it.
  if (UIFreeBearScreen* bear = ui->freeBearScreen.get(); bear && !bear->gameObject()->activeSelf())
    bear->Show();
  else
    ui->AddStar(1);
}

void UITaskGift::UpdateBar(int progressValue, int targetValue) {
  // A target of 0 (an unset scene value) would divide by zero: the bar then reads empty.
  if (bar) bar->SetFillAmount(targetValue > 0 ? static_cast<float>(progressValue) / static_cast<float>(targetValue) : 0.f);
  if (value) value->SetText(fmt::format("{}/{}", progressValue, targetValue));
}

}  // namespace lumen
