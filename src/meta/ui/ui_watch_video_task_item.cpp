#include "meta/ui/ui_watch_video_task_item.h"

#include "services/scene_bindings.h"
#include "meta/ui/ui_free_bear_screen.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_task_panel.h"
#include "platform/core/reflection.h"
#include "services/ad_manager.h"

namespace lumen {

LUMEN_COMPONENT(UIWatchVideoTaskItem) { t.Base<UITaskItemBase>(); }

void UIWatchVideoTaskItem::ActionClicked() {
  // The gift is the meta interface's: it is given while that lives, whatever became of this row.
  if (AdManager* ads = Collaborator<AdManager>(this))
    ads->ShowBearRewardedAd(VideoRewardType::FreeBear, UIManager::instance, [] {
      UIManager* ui = UIManager::instance;
      if (ui && ui->taskPanel) ui->taskPanel->Hide();
      if (ui && ui->freeBearScreen) ui->freeBearScreen->Show();
    });
}

}  // namespace lumen
