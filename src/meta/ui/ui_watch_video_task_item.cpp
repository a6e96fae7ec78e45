#include "meta/ui/ui_watch_video_task_item.h"

#include "meta/scene_bound.h"
#include "platform/core/reflection.h"
#include "services/ad_manager.h"

namespace lumen {

LUMEN_COMPONENT(UIWatchVideoTaskItem) { t.Base<UITaskItemBase>(); }

void UIWatchVideoTaskItem::ActionClicked() {
  if (AdManager* ads = SceneBound<AdManager>(*this)) ads->ShowBearRewardedAd(VideoRewardType::FreeBear);
}

}  // namespace lumen
