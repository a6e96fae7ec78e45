/*
 * Brings an area to its recorded state when the scene starts and keeps it in step with broker
 * events afterwards. Awake caches the sibling components, and Start applies the state and then
 * sets up the items. The unlocked path is shared by Start and the unlock event, so an area opened
 * during play loads its data in the same way as one found unlocked. Each collaborator is checked
 * before use, and a missing one just skips its step.
 */
#include "meta/world/area.h"

#include "meta/events/event_broker.h"
#include "meta/tasks/task_assigner.h"
#include "meta/tasks/task_handler.h"
#include "meta/world/area_thumbs_loader.h"
#include "meta/world/area_view.h"
#include "meta/world/item_initializer.h"
#include "persistence/decor_data.h"
#include "persistence/game_data.h"
#include "persistence/task_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(Area) {
  t.Base<Behaviour>();
  t.Field("areaType", &Area::areaType);
  t.Inject(&Area::Construct);
  t.Method("InitItems", &Area::InitItems);
}

Area::~Area() = default;

void Area::Construct(GameData* data, TaskHandler* handler, TaskAssigner* assigner) {
  gameData = data;
  taskHandler = handler;
  taskAssigner = assigner;
}

void Area::Awake() {
  areaView = GetComponent<AreaView>();
  decorData = GetComponent<DecorData>();
  taskData = GetComponent<TaskData>();
  areaThumbsLoader = GetComponent<AreaThumbsLoader>();
}

void Area::OnEnable() {
  areaUnlocked_ = EventBroker::OnAreaUnlocked.Subscribe(this, &Area::OnAreaUnlockedHandler);
  taskDataSaved_ = EventBroker::OnTaskDataSaved.Subscribe(this, &Area::OnTaskDataSavedHandler);
}
void Area::OnDisable() {
  areaUnlocked_.Reset();
  taskDataSaved_.Reset();
}

void Area::Start() {
  // The record is told its area before InitItems runs, because item set-up reads the saved looks
  // from it.
  if (DecorData* d = decorData.get()) d->SetAreaType(areaType);
  SetState(gameData ? gameData->GetAreaState(areaType) : AreaState::locked);
  InitItems();
}

void Area::OnAreaUnlockedHandler(AreaType type) {
  if (type == areaType) SetSateUnlocked();
}

void Area::OnTaskDataSavedHandler(AreaType area, const std::string& taskKey, const std::string& subTaskKey,
                                  int selectionId, bool redecor) {
  // The event carries the area of the choice, so an area with another type leaves its own record
  // untouched.
  if (area != areaType) return;
  if (DecorData* d = decorData.get()) d->SaveData(taskKey, subTaskKey, selectionId, redecor);
}

void Area::SetState(AreaState state) {
  switch (state) {
    case AreaState::locked: SetStateLocked(); break;
    case AreaState::unlocked: SetSateUnlocked(); break;
    case AreaState::completed: SetStateCompleted(); break;
  }
}

void Area::SetStateLocked() {
  if (AreaView* v = areaView.get()) v->LockArea();
}

void Area::SetSateUnlocked() {
  if (AreaView* v = areaView.get()) v->UnlockArea();
  if (TaskData* t = taskData.get()) {
    t->LoadData();
    // AreaManager::UnlockArea changes the current area before it raises the unlock event, so a
    // newly opened area already finds itself current here and registers its tasks.
    const bool current = gameData && gameData->CurrentArea() == areaType;
    t->SetToDoTasks(decorData.get(), current);
    if (current) RegisterTaskData();
  }
  if (AreaThumbsLoader* l = areaThumbsLoader.get()) l->LoadThumbs(areaType);
}

void Area::RegisterTaskData() {
  if (TaskHandler* h = taskHandler.get()) h->SetTaskData(taskData.get(), decorData.get());
  if (TaskAssigner* a = taskAssigner.get()) a->SetTaskData(taskData.get());
}

// The catalogue is not loaded on this path; DecorItem::Redecorate loads it on demand.
void Area::SetStateCompleted() {
  if (AreaView* v = areaView.get()) v->UnlockArea();
  if (AreaThumbsLoader* l = areaThumbsLoader.get()) l->LoadThumbs(areaType);
}

void Area::InitItems() {
  AreaView* v = areaView.get();
  GameObject* root = v ? v->unlocked.get() : nullptr;
  if (!root) return;
  // Handles first: an item's set-up may add objects under the root.
  std::vector<Ref<ItemInitializer>> items;
  for (ItemInitializer* i : root->GetComponentsInChildren<ItemInitializer>())
    if (i->isActiveAndEnabled()) items.emplace_back(i);
  // Each handle is read again just before its turn, so an item that has gone by then is skipped.
  for (auto& i : items)
    if (ItemInitializer* p = i.get()) p->InitItem(this);
}

}  // namespace lumen
