/*
 * Switches one item between its old look, streamed animated previews and a still look, following
 * the option-selected, option-hidden and task-saved events. InitItem(Area*) must run first, since
 * it stores the area type and the loader that the handlers use. Loads end later than the calls
 * that start them, so wanted_ and confirmed_ carry the player's latest choice to the callbacks,
 * and previewGeneration_ lets a callback recognise previews that came too late. A tap on the touch
 * target leads back to the option panel through Redecorate.
 */
#include "meta/world/decor_item.h"

#include <fmt/format.h>

#include "meta/events/event_broker.h"
#include "meta/world/area.h"
#include "meta/world/area_manager.h"
#include "meta/world/dust_cover.h"
#include "meta/world/item_anim.h"
#include "meta/world/meta_world_ui.h"
#include "meta/world/template_loader.h"
#include "meta/world/waste_item.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"

namespace lumen {

LUMEN_COMPONENT(DecorItem) {
  t.Base<Behaviour>();
  t.Field("taskKey", &DecorItem::taskKey);
  t.Field("key", &DecorItem::key);
  t.Field("pos", &DecorItem::pos);
  t.Field("touch", &DecorItem::touch);
  t.Field("wasteItem", &DecorItem::wasteItem);
  t.Field("dustCovers", &DecorItem::dustCovers);
  t.Field("oldItem", &DecorItem::oldItem);
  t.Field("newParent", &DecorItem::newParent);
}

LUMEN_COMPONENT(DecorItemTouch) {
  t.Base<Behaviour>();
  t.Field("decorItem", &DecorItemTouch::decorItem);
  t.Method("OnItemSelected", &DecorItemTouch::OnItemSelected);
  t.Method("OnItemDeselected", &DecorItemTouch::OnItemDeselected);
  t.Method("EnableTouch", &DecorItemTouch::EnableTouch);
  t.Method("DisableTouch", &DecorItemTouch::DisableTouch);
}

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

DecorItem::~DecorItem() = default;

void DecorItem::OnEnable() {
  subscriptions_.push_back(EventBroker::OnOptionSelected.Subscribe(this, &DecorItem::OnOptionSelectedHandler));
  subscriptions_.push_back(EventBroker::OnOptionHide.Subscribe(this, &DecorItem::OnOptionHideHandler));
  subscriptions_.push_back(EventBroker::OnTaskDataSaved.Subscribe(this, &DecorItem::OnTaskDataSavedHandler));
}

// Clearing the list also keeps a later OnEnable from adding a second set of subscriptions beside
// the first.
void DecorItem::OnDisable() { subscriptions_.clear(); }

void DecorItem::InitItem(Area* area) {
  anim = GetComponent<DecorItemAnim>();
  itemLoader = GetComponent<ItemLoader>();
  area_ = area;
  areaType = area->areaType;
  // Id 0 stands for undecorated and is also used when the area has no decoration record.
  decorId = area->decorData ? area->decorData->GetDecorId(taskKey, key) : 0;
  gameObject()->name = key;
  transform()->SetLocalPosition(pos);
  InitTouch();
  InitWasteItems(area);
  InitDustCovers(area);
  InitItem(decorId);
  SetTouch(decorId);
}

void DecorItem::InitTouch() {
  if (DecorItemTouch* t = touch.get()) t->InitItem(this);
}

void DecorItem::InitWasteItems(Area* area) {
  if (WasteItem* w = wasteItem.get()) w->InitItem(area);
}

void DecorItem::InitDustCovers(Area* area) {
  for (auto& c : dustCovers)
    if (DustCover* d = c.get()) d->InitItem(area);
}

void DecorItem::InitItem(int index) {
  if (index == 0) {
    Show(oldItem, true);
    return;
  }
  ItemLoader* loader = itemLoader.get();
  if (!loader) return;
  // The load may finish after this item has gone, so the callbacks hold a handle and check it
  // instead of using a bare pointer.
  Ref<DecorItem> self(this);
  // Keep the current look until the saved one has arrived; a look the item does not have (a
  // damaged record) leaves the old look in place.
  auto missing = [self, index] {
    if (!self) return;
    Log::Error("decor record of {}: {}/{} holds look {}, which the item does not have; its old look stays",
               AreaTypeName(self->areaType), self->taskKey, self->key, index);
    Show(self->oldItem, true);
  };
  // Looks are 1 to 3 and the festive 4.
  if (index < 1 || index > 4) return missing();
  // The still look is requested by a composed key: look 2 of an item with key "sofa" is
  // "{area}_sofa_new_2_plain". UnloadAnimItems builds the same key, so the two must change
  // together.
  loader->StartCoroutine(loader->LoadItem(fmt::format("{}_{}_new_{}_plain", AreaTypeName(areaType), key, index),
                                          TransformOf(newParent), [self, missing](GameObject* look) {
                                            if (!self) return;
                                            if (look)
                                              self->ShowPlain(look);
                                            else
                                              missing();
                                          }));
}

void DecorItem::ShowPlain(GameObject* look) {
  plainItem = look;
  look->SetActive(true);
  Show(oldItem, false);
}

void DecorItem::SetTouch(int index) {
  if (DecorItemTouch* t = touch.get()) t->SetTouch(index);
}

bool DecorItem::Redecorate() {
  MetaWorldUi* ui = MetaWorldUi::instance;
  // The festive look was paid in gems; the three normal looks would replace it for good.
  if (!ui || decorId < 1 || decorId > 3) return false;
  Area* area = area_.get();
  TaskData* tasks = area ? area->taskData.get() : nullptr;
  if (!tasks) return false;
  // A completed area does not load its catalogue when it starts.
  if (tasks->allTasks.empty()) tasks->LoadData();
  const Task* task = tasks->FindTask(taskKey);
  const SubTask* subTask = nullptr;
  // The loop takes references, so subTask points into the catalogue and not at a copy. It does not
  // stop at a match, so of two equal keys the last one counts.
  if (task)
    for (const SubTask& s : task->subTasks)
      if (s.key == key) subTask = &s;
  if (!subTask) {
    Log::Error("redecoration of {}/{} in {}: no such sub-task in the catalogue", taskKey, key, AreaTypeName(areaType));
    return false;
  }
  ui->ShowDecorOptionPanel(areaType, *task, *subTask, decorId, decorId, true);
  return true;
}

void DecorItem::SelectAnimItem(int index) {
  GameObject* shown = nullptr;
  for (size_t i = 0; i < animItems.size(); ++i)
    if (GameObject* o = animItems[i].get()) {
      // The index is 1-based and the list 0-based: index 2 turns on animItems[1] and turns the
      // others off. With 0 or an index past the end nothing is shown, and the highlight below is
      // skipped.
      const bool on = index == static_cast<int>(i) + 1;
      o->SetActive(on);
      if (on) shown = o;
    }
  if (index > 0 && shown && anim) anim->PlayAnim(shown, DecorItemAnim::Type::highlight);
}

void DecorItem::OnOptionSelectedHandler(AreaType area, const std::string& subTaskKey, int selectionId, bool redecor) {
  if (!Mine(area, subTaskKey)) return;
  // Recorded before any branch, so a load in progress picks up the latest choice. Picking 1 and
  // then 3 while streaming starts a single load, and PreviewsArrived shows 3.
  wanted_ = selectionId;
  if (!animItems.empty()) {
    Show(oldItem, false);
    SelectAnimItem(selectionId);
  } else if (!loading_ && itemLoader) {
    // The festival's area offers a fourth, festive look.
    const AreaManager* areas = AreaManager::instance;
    // An empty optional does not equal any area type, so without a festival this is false and
    // three looks are requested.
    const bool festival = areas && areas->FestivalArea() == areaType;
    // Set before the load starts: if the callback ran at once and cleared it, setting it
    // afterwards would leave it stuck at true and block later loads.
    loading_ = true;
    Ref<DecorItem> self(this);
    // The callback compares this copy with the member. UnloadAnimItems raises the member when it
    // settles during a load, so the late items no longer match and are destroyed.
    const int generation = previewGeneration_;
    itemLoader->StartCoroutine(itemLoader->LoadItems(areaType, key, festival ? 4 : 3, TransformOf(newParent),
                                                     [self, generation](std::vector<GameObject*> items) {
                                                       if (!self) return;
                                                       if (generation == self->previewGeneration_) {
                                                         self->PreviewsArrived(std::move(items));
                                                         return;
                                                       }
                                                       // The still look settled first: these are stale.
                                                       for (GameObject* o : items)
                                                         if (o) Destroy(o);
                                                     }));
  }
  // In a redecoration the still look stands where the old look was, so it has to make way for the
  // previews.
  if (redecor) Show(plainItem, false);
}

void DecorItem::PreviewsArrived(std::vector<GameObject*> items) {
  loading_ = false;
  for (GameObject* o : items) {
    if (o) o->SetActive(false);
    // A look that failed to load keeps its empty place, so option n stays at animItems[n - 1].
    animItems.emplace_back(o);
  }
  if (confirmed_ > 0) {
    // Confirmed while streaming: play the choice now; the settle step is already waiting.
    const int chosen = confirmed_;
    confirmed_ = 0;
    Show(oldItem, false);
    SelectAnimItem(chosen);
    // Only the upper bound needs a test, as the choice is known to be above 0. Choice 4 with three
    // previews plays nothing.
    if (chosen <= static_cast<int>(animItems.size()) && anim)
      anim->PlayAnim(animItems[static_cast<size_t>(chosen - 1)].get(), DecorItemAnim::Type::selected);
    return;
  }
  // A cancel during the load leaves the previews hidden.
  if (wanted_ == 0) return;
  Show(oldItem, false);
  SelectAnimItem(wanted_);
}

void DecorItem::OnOptionHideHandler(AreaType area, const std::string& subTaskKey, int id, bool redecor) {
  if (!Mine(area, subTaskKey)) return;
  // A mismatch is only logged; the panel is closing either way, so the look is restored all the
  // same.
  if (id != decorId) Log::Error("this.decorId != decorId --> {} : {}", decorId, id);
  wanted_ = 0;
  // A redecoration of an item whose still look never came back shows the old look.
  Show(redecor && plainItem ? plainItem : oldItem, true);
  // The previews are hidden but kept, so the next selection can show them without another load.
  SelectAnimItem(0);
}

void DecorItem::OnTaskDataSavedHandler(AreaType area, const std::string& /*taskKey*/, const std::string& subTaskKey,
                                       int selectionId, bool /*redecor*/) {
  if (!Mine(area, subTaskKey)) return;
  decorId = selectionId;
  wanted_ = selectionId;
  // Id 2 plays animItems[1] at once. While the previews are still streaming the list is empty, so
  // the id is parked in confirmed_ for PreviewsArrived to play.
  if (selectionId >= 1 && selectionId <= static_cast<int>(animItems.size())) {
    if (anim) anim->PlayAnim(animItems[static_cast<size_t>(selectionId - 1)].get(), DecorItemAnim::Type::selected);
  } else if (loading_) {
    confirmed_ = selectionId;
  }
  // Started in each case, so the still look arrives even if no preview could be played.
  StartCoroutine(UnloadAnimItems(selectionId, kSettleTime));
}

// Waits, loads the still look and only then removes the previews. If the load brings nothing, it
// stops before touching what is on screen.
Routine DecorItem::UnloadAnimItems(int selectionId, float delay) {
  co_await WaitForSeconds(delay);
  ItemLoader* loader = itemLoader.get();
  if (!loader) co_return;
  // The callback and this routine share ownership of the result, so the callback still has a valid
  // place to write to whatever becomes of the routine.
  auto delivered = std::make_shared<Ref<GameObject>>();
  ItemLoader::Callback keep = [delivered](GameObject* look) { *delivered = Ref<GameObject>(look); };
  std::string lookKey = fmt::format("{}_{}_new_{}_plain", AreaTypeName(areaType), key, selectionId);
  co_await loader->LoadItem(lookKey, TransformOf(newParent), keep);
  GameObject* look = delivered->get();
  if (!look) co_return;
  // If the load hands back the object already in use, it must survive, because it is about to be
  // shown again.
  if (GameObject* old = plainItem.get(); old && old != look) Destroy(old);
  plainItem = look;
  look->SetActive(true);
  Show(oldItem, false);
  for (auto& o : animItems)
    if (GameObject* g = o.get()) Destroy(g);
  // Handles to destroyed previews would still make the list non-empty, and the next selection
  // would then switch dead entries instead of streaming new ones.
  animItems.clear();
  // Previews still streaming belong to the choice just settled.
  if (loading_) {
    // The raised number marks the running load as outdated, and clearing loading_ lets a new
    // selection start its own load before the old one has returned.
    ++previewGeneration_;
    loading_ = false;
    confirmed_ = 0;
  }
}

void DecorItemTouch::Awake() { gameObject()->SetActive(false); }
void DecorItemTouch::EnableTouch() { gameObject()->SetActive(true); }
void DecorItemTouch::DisableTouch() { gameObject()->SetActive(false); }
// Any non-zero id shows the target, including the festive look 4, which Redecorate then turns
// down.
void DecorItemTouch::SetTouch(int id) { id != 0 ? EnableTouch() : DisableTouch(); }

void DecorItemTouch::OnItemSelected() {
  // The result is dropped, so a tap that Redecorate turns down opens no panel.
  if (DecorItem* item = decorItem.get()) item->Redecorate();
}

}  // namespace lumen
