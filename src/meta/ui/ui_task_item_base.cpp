/*
 * Fills a task row and turns a click on it into a request to do the task's next sub-task. InitItem
 * stores the task and progress, and ActionClicked later uses progress as the index into the
 * sub-tasks to find the price. The click ends in the not-enough-stars popup or in a DoTask event.
 * The free functions look up thumbnails and the current task book.
 */
#include "meta/ui/ui_task_item_base.h"

#include <fmt/format.h>

#include "meta/events/event_broker.h"
#include "services/scene_bindings.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_not_enough_stars_popup.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/world/area_manager.h"
#include "persistence/game_data.h"
#include "platform/assets/sprite.h"
#include "platform/assets/sprite_atlas.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UITaskItemBase) {
  t.Base<Behaviour>();
  t.Field("icon", &UITaskItemBase::icon);
  t.Field("description", &UITaskItemBase::description);
  t.Field("starTxt", &UITaskItemBase::starTxt);
  t.Field("starImg", &UITaskItemBase::starImg);
  t.Field("action", &UITaskItemBase::action);
  t.Field("progress", &UITaskItemBase::progress);
  t.Field("decorId", &UITaskItemBase::decorId);
}

// A sprite without an atlas is keyed by its name alone.
std::string SpriteKey(const Sprite* sprite) {
  if (!sprite) return {};
  return sprite->atlas ? sprite->atlas->name() + "/" + sprite->name : sprite->name;
}

std::string TrimSpaces(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  // For "  bed " the first kept index is 2 and the last is 4, so the length is 4 - 2 + 1 = 3.
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

const Sprite* OldTaskThumb(const std::string& taskKey) {
  return AreaManager::instance ? AreaManager::instance->GetOldThumb(TrimSpaces(taskKey)) : nullptr;
}

UITaskPanel* CurrentTaskPanel() { return UIManager::instance ? UIManager::instance->taskPanel.get() : nullptr; }

void UITaskItemBase::Start() {
  if (action) action->onClick.AddListener(this, [this] { ActionClicked(); });
}

void UITaskItemBase::InitItem(AreaType area, const Task& t, int prog, int decor) {
  areaType = area;
  task = t;
  progress = prog;
  decorId = decor;
  if (icon) icon->SetSprite(SpriteKey(OldTaskThumb(task.key)));
  if (description) description->SetText(task.desc);
  // TaskLenght reads the task stored above. When progress is past the last sub-task there is no
  // price to show, and the text stays as it was.
  if (starTxt && progress >= 0 && progress < TaskLenght())
    starTxt->SetText(fmt::format("{}", task.subTasks[progress].stars));
}

void UITaskItemBase::UpdateItem(int prog) { progress = prog; }

void UITaskItemBase::AnimateStarAndHidePopup() {
  if (UITaskPanel* panel = CurrentTaskPanel()) panel->Hide();
}

void UITaskItemBase::ActionClicked() {
  // The book closes first, so it is gone whichever way the click ends.
  AnimateStarAndHidePopup();
  // A row whose task is already done (its progress at the end) has nothing left to start.
  if (progress < 0 || progress >= TaskLenght()) return;
  const int price = task.subTasks[progress].stars;
  GameData* data = Collaborator<GameData>(this);
  // Having exactly the price is enough. A missing GameData is handled like too few stars.
  if (!data || data->Stars() < price) {
    if (UIManager::instance && UIManager::instance->notEnoughStarsPopup) UIManager::instance->notEnoughStarsPopup->Show();
    return;
  }
  // Set before the event goes out, so that whoever handles it can already read the price. No stars
  // are taken here.
  if (UIManager::instance) UIManager::instance->StarsToUse = price;
  EventBroker::CallDoTask(areaType, task, task.subTasks[progress], decorId, false);
}

}  // namespace lumen
