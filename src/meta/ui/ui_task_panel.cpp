#include "meta/ui/ui_task_panel.h"

#include "meta/scene_bound.h"

// The task side's headers define their injection points inline over these records.
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"
#include "meta/tasks/task_assigner.h"

#include <fmt/format.h>

#include <algorithm>

#include "meta/events/event_broker.h"
#include "meta/tasks/task_handler.h"
#include "persistence/task_type_converter.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_panels.h"
#include "meta/ui/ui_popups.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "meta/world/area_manager.h"
#include "persistence/assigned_task_data.h"
#include "persistence/game_data.h"
#include "persistence/gift_data.h"
#include "platform/assets/sprite.h"
#include "platform/assets/sprite_atlas.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/timer.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/ad_manager.h"
#include "persistence/player_counter.h"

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
LUMEN_COMPONENT(UINormalTaskItem) { t.Base<UITaskItemBase>(); }
LUMEN_COMPONENT(UIProgressiveTaskItem) {
  t.Base<UITaskItemBase>();
  t.Field("progressText", &UIProgressiveTaskItem::progressText);
  t.Field("toggles", &UIProgressiveTaskItem::toggles);
}
LUMEN_COMPONENT(UIUnlockAreaTaskItem) { t.Base<UITaskItemBase>(); }
LUMEN_COMPONENT(UIWatchVideoTaskItem) { t.Base<UITaskItemBase>(); }
LUMEN_COMPONENT(UITaskGift) {
  t.Base<Behaviour>();
  t.Field("target", &UITaskGift::target);
  t.Field("bar", &UITaskGift::bar);
  t.Field("value", &UITaskGift::value);
  t.Inject(&UITaskGift::Init);
}
LUMEN_COMPONENT(UITaskPanel) {
  t.Base<TemplateLoader>();
  t.Field("backButton", &UITaskPanel::backButton);
  t.Field("taskGiftBar", &UITaskPanel::taskGiftBar);
  t.Field("itemContainer", &UITaskPanel::itemContainer);
  t.Method("Show", &UITaskPanel::Show);
  t.Method("Hide", &UITaskPanel::Hide);
  t.Method("BackOnClicked", &UITaskPanel::BackOnClicked);
  t.Inject(&UITaskPanel::Init);
}
LUMEN_COMPONENT(UITaskNotificationItem) {
  t.Base<Behaviour>();
  t.Field("icon", &UITaskNotificationItem::icon);
}
LUMEN_COMPONENT(UITaskNotificationArea) {
  t.Base<TemplateLoader>();
  t.Field("key", &UITaskNotificationArea::key);
  t.Field("itemContainer", &UITaskNotificationArea::itemContainer);
}
LUMEN_COMPONENT(UITaskIndicatorPanel) { t.Base<Behaviour>(); }

std::string SpriteKey(const Sprite* sprite) {
  if (!sprite) return {};
  return sprite->atlas ? sprite->atlas->name() + "/" + sprite->name : sprite->name;
}

std::string TrimSpaces(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

namespace {
const Sprite* OldThumb(const std::string& key) {
  return AreaManager::instance ? AreaManager::instance->GetOldThumb(TrimSpaces(key)) : nullptr;
}
UITaskPanel* TaskPanel() { return UIManager::instance ? UIManager::instance->taskPanel.get() : nullptr; }
}  // namespace

// --- rows ---

void UITaskItemBase::Start() {
  if (action) action->onClick.AddListener(this, [this] { ActionClicked(); });
}

void UITaskItemBase::InitItem(AreaType area, const Task& t, int prog, int decor) {
  areaType = area;
  task = t;
  progress = prog;
  decorId = decor;
  if (icon) icon->SetSprite(SpriteKey(OldThumb(task.key)));
  if (description) description->SetText(task.desc);
  if (starTxt && progress >= 0 && progress < TaskLenght())
    starTxt->SetText(fmt::format("{}", task.subTasks[progress].stars));
}

void UITaskItemBase::UpdateItem(int prog) { progress = prog; }

void UITaskItemBase::AnimateStarAndHidePopup() {
  if (UITaskPanel* panel = TaskPanel()) panel->Hide();
}

void UITaskItemBase::ActionClicked() {
  AnimateStarAndHidePopup();
  // A row whose task is already done (its progress at the end) has nothing left to start.
  if (progress < 0 || progress >= TaskLenght()) return;
  const int price = task.subTasks[progress].stars;
  if (!GameData::instance || GameData::instance->Stars() < price) {
    if (UIManager::instance && UIManager::instance->notEnoughStarsPopup) UIManager::instance->notEnoughStarsPopup->Show();
    return;
  }
  if (UIManager::instance) UIManager::instance->StarsToUse = price;
  EventBroker::CallDoTask(areaType, task, task.subTasks[progress], decorId, false);
}

void UIProgressiveTaskItem::UpdateItem(int prog) {
  progress = prog;
  // One step icon per sub-task: the template draws the most a task has.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (Toggle* tg = toggles[i].get()) {
      tg->gameObject()->SetActive(static_cast<int>(i) < TaskLenght());
      tg->SetIsOnWithoutNotify(static_cast<int>(i) < progress);
    }
  if (progressText) progressText->SetText(fmt::format("{}/{}", progress, TaskLenght()));
}

void UIUnlockAreaTaskItem::ActionClicked() {
  UITaskItemBase::ActionClicked();
  if (UITaskPanel* panel = TaskPanel()) panel->RemoveUnlockAreaTaskItem();
}

void UIWatchVideoTaskItem::ActionClicked() {
  if (AdManager* ads = SceneBound<AdManager>(*this)) ads->ShowBearRewardedAd(VideoRewardType::FreeBear);
}

// --- gift bar ---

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

// --- panel ---

void UITaskPanel::Init(AreaManager* areas, TaskHandler* handler, AssignedTaskData* assigned) {
  areaManager = areas;
  taskHandler = handler;
  assignedTaskData = assigned;
}

void UITaskPanel::Show() {
  gameObject()->SetActive(true);
  UpdateTaskItems();
  GenerateTaskItems();
  CheckForUITutorial();
  if (UIManager::instance && UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Hide();
}

void UITaskPanel::Hide() {
  StopAllCoroutines();
  if (GameData::instance && GameData::instance->UITutorialStatus() == 0) {
    if (backButton) backButton->SetInteractable(true);
    if (UIManager::instance && UIManager::instance->tutorialPanel) UIManager::instance->tutorialPanel->HideTaskItem();
  }
  gameObject()->SetActive(false);
}

void UITaskPanel::BackOnClicked() {
  if (!UIManager::instance) return;
  if (UIManager::instance->hUDPanel) UIManager::instance->hUDPanel->Show();
  if (UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Show();
}

void UITaskPanel::CheckForUITutorial() {
  UITutorialPanel* tutorial = UIManager::instance ? UIManager::instance->tutorialPanel.get() : nullptr;
  if (tutorial) tutorial->HideTaskBook();
  if (!GameData::instance || GameData::instance->UITutorialStatus() != 0) return;
  if (backButton) backButton->SetInteractable(false);
  HighlightFirstRow(1.0f);
}

void UITaskPanel::HighlightFirstRow(float delay) {
  // The highlight needs a row: when the first one has not arrived yet, look again shortly.
  Timer::Schedule(this, delay, [this] {
    taskItems.erase(std::remove_if(taskItems.begin(), taskItems.end(), [](const Ref<UITaskItemBase>& r) { return !r; }),
                    taskItems.end());
    if (taskItems.empty()) {
      HighlightFirstRow(0.1f);
      return;
    }
    UITutorialPanel* tutorial = UIManager::instance ? UIManager::instance->tutorialPanel.get() : nullptr;
    if (tutorial) tutorial->ShowTaskItem(dynamic_cast<RectTransform*>(taskItems.front()->transform()));
  });
}

void UITaskPanel::RemoveUnlockAreaTaskItem() {
  if (taskItems.empty()) return;
  if (UITaskItemBase* row = taskItems.front().get()) Destroy(row->gameObject());
  taskItems.erase(taskItems.begin());
}

void UITaskPanel::UpdateTaskItems() {
  TaskHandler* handler = taskHandler.get();
  if (!handler) return;
  auto it = std::find_if(taskItems.begin(), taskItems.end(), [&](const Ref<UITaskItemBase>& r) {
    return r && r->task.key == handler->currentTaskKey;
  });
  if (it == taskItems.end()) return;
  if (handler->IsCurrentTaskCompleted()) {
    Destroy((*it)->gameObject());
    taskItems.erase(it);
  } else {
    (*it)->UpdateItem(handler->GetProgress(handler->currentTaskKey));
  }
  // The gift bar already counted the stars when they were spent (UIManager).
  handler->currentTaskKey.clear();
  handler->currentSubTaskKey.clear();
}

void UITaskPanel::GenerateTaskItems() {
  if (!assignedTaskData) return;
  // Copied: a row's load may finish while the list changes.
  const std::vector<Task> assigned = assignedTaskData->assignedTasks;
  for (const Task& task : assigned) {
    const bool has = std::any_of(taskItems.begin(), taskItems.end(),
                                 [&](const Ref<UITaskItemBase>& r) { return r && r->task.key == task.key; });
    if (!has) GenerateTaskItem(task);
  }
}

void UITaskPanel::Place(GameObject* row) {
  Transform* t = row->transform();
  t->SetParent(itemContainer.get(), false);
  t->SetLocalScale({1, 1, 1});
}

void UITaskPanel::GenerateTaskItem(const Task& task) {
  const std::string key = fmt::format("{}Item", TaskTypeConverter::GetTaskItemName(TaskTypeConverter::GetTaskItem(task)));
  Task copy = task;
  Callback arrived = [this, copy](GameObject* row) {
    UITaskItemBase* item = row->GetComponent<UITaskItemBase>();
    if (!item) {
      Destroy(row);
      return;
    }
    Place(row);
    const int progress = taskHandler ? taskHandler->GetProgress(copy.key) : 0;
    const int decorId = taskHandler ? taskHandler->GetDecorId(copy.key, progress) : 0;
    const AreaType area = areaManager ? areaManager->GetCurrentAreaType() : AreaType::bedroom;
    item->InitItem(area, copy, progress, decorId);
    taskItems.emplace_back(item);
    if (auto* p = dynamic_cast<UIProgressiveTaskItem*>(item)) p->UpdateItem(progress);
  };
  StartCoroutine(LoadTemplate(key, arrived));
}

void UITaskPanel::GenerateWatchVideoItem() {
  if (!GameData::instance || GameData::instance->UITutorialStatus() != 1) return;
  Callback arrived = [this](GameObject* row) {
    Place(row);
    if (UITaskItemBase* item = row->GetComponent<UITaskItemBase>()) taskItems.emplace_back(item);
  };
  StartCoroutine(LoadTemplate("WatchVideoItem", arrived));
}

// --- notification strip ---

void UITaskNotificationItem::InitItem(const std::string& spriteKey) {
  if (icon) icon->SetSprite(spriteKey);
  Destroy(gameObject(), 2.0f);
}

void UITaskNotificationArea::OnEnable() {
  EventBroker::OnTaskAssigned.Subscribe(this, &UITaskNotificationArea::OnTaskAssignedHandler);
}
void UITaskNotificationArea::OnDisable() {
  EventBroker::OnTaskAssigned.Unsubscribe(this, &UITaskNotificationArea::OnTaskAssignedHandler);
}

void UITaskNotificationArea::OnTaskAssignedHandler(const Task& task) { StartCoroutine(Notify(task.key)); }

// The house assigns its first task as it starts, while the area's thumbnails are still
// streaming in: the picture is waited for, so the strip never flashes an empty frame.
Routine UITaskNotificationArea::Notify(std::string taskKey) {
  const double giveUpAt = Time::timeAsDouble() + thumbWaitSeconds;
  std::function<bool()> thumbOrTimeUp = [taskKey, giveUpAt] { return OldThumb(taskKey) || Time::timeAsDouble() >= giveUpAt; };
  co_await WaitUntil(thumbOrTimeUp);
  const std::string spriteKey = SpriteKey(OldThumb(taskKey));
  if (spriteKey.empty()) {
    Log::Error("task notification: no thumbnail for '{}'", taskKey);
    co_return;
  }
  Callback arrived = [this, spriteKey](GameObject* row) {
    row->transform()->SetParent(itemContainer.get(), false);
    row->transform()->SetLocalScale({1, 1, 1});
    if (auto* item = row->GetComponent<UITaskNotificationItem>())
      item->InitItem(spriteKey);
    else
      Destroy(row, 2.0f);
  };
  co_await LoadTemplate(key, arrived);
}

}  // namespace lumen
