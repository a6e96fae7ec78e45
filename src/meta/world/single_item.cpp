/*
 * Swaps an item's old object for looks loaded by key, with decorId telling which look is saved and
 * 0 meaning not done yet. InitItem must run first, since it fetches the loader, the area and the
 * saved decorId that the event handlers rely on. A completed sub-task then runs Complete, a saved
 * redecoration runs ShowPlain, and the option events drive a temporary preview. Loads finish
 * later, so results are checked when they arrive.
 */
#include "meta/world/single_item.h"

#include <fmt/format.h>

#include <memory>

#include "meta/events/event_broker.h"
#include "meta/world/area.h"
#include "meta/world/item_anim.h"
#include "meta/world/template_loader.h"
#include "meta/world/waste_item.h"
#include "persistence/decor_data.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"

namespace lumen {

LUMEN_COMPONENT(SingleItem) {
  t.Base<Behaviour>();
  t.Field("taskKey", &SingleItem::taskKey);
  t.Field("key", &SingleItem::key);
  t.Field("pos", &SingleItem::pos);
  t.Field("touch", &SingleItem::touch);
  t.Field("wasteItem", &SingleItem::wasteItem);
  t.Field("oldItem", &SingleItem::oldItem);
  t.Field("newParent", &SingleItem::newParent);
}

LUMEN_COMPONENT(SingleItemTouch) {
  t.Base<Behaviour>();
  t.Field("singleItem", &SingleItemTouch::singleItem);
}

SingleItem::~SingleItem() = default;

void SingleItem::OnEnable() {
  subscriptions_.push_back(
      EventBroker::OnSingleTaskCompleted.Subscribe(this, &SingleItem::OnSingleTaskCompletedHandler));
  subscriptions_.push_back(EventBroker::OnTaskDataSaved.Subscribe(this, &SingleItem::OnTaskDataSavedHandler));
  subscriptions_.push_back(EventBroker::OnOptionSelected.Subscribe(this, &SingleItem::OnOptionSelectedHandler));
  subscriptions_.push_back(EventBroker::OnOptionHide.Subscribe(this, &SingleItem::OnOptionHideHandler));
}
void SingleItem::OnDisable() { subscriptions_.clear(); }

void SingleItem::OnOptionSelectedHandler(AreaType area, const std::string& subTaskKey, int selectionId, bool) {
  // Only a done item has another look to preview (the festival's); look 1 is what it shows.
  if (area != areaType || subTaskKey != key || decorId == 0 || selectionId <= 1) return;
  // Recorded apart from the preview object because the load may still be under way when the panel
  // hides again.
  previewWanted_ = true;
  // A look loaded earlier is only switched back on; hiding the panel deactivates it without
  // destroying it.
  if (previewItem && previewLook_ == selectionId) return ShowPreview(true);
  if (GameObject* old = previewItem.get()) Destroy(old);
  previewItem = nullptr;
  previewLook_ = selectionId;
  ItemLoader* loader = itemLoader.get();
  if (!loader) return;
  Ref<SingleItem> self(this);
  loader->StartCoroutine(loader->LoadItem(fmt::format("{}_{}_new_{}_anim", AreaTypeName(areaType), key, selectionId),
                                          TransformOf(newParent), [self, selectionId](GameObject* look) {
                                            if (!look) return;
                                            // Guards against a load that arrives after the choice
                                            // moved on: with look 2 requested and then look 3,
                                            // previewLook_ is 3 when look 2 comes in, so that copy
                                            // is destroyed.
                                            if (!self || self->previewLook_ != selectionId) return Destroy(look);
                                            self->previewItem = look;
                                            // If the panel was hidden during the load,
                                            // previewWanted_ is false and the copy arrives
                                            // inactive, ready for the next selection of the same
                                            // look.
                                            self->ShowPreview(self->previewWanted_);
                                          }));
}

void SingleItem::OnOptionHideHandler(AreaType area, const std::string& subTaskKey, int, bool) {
  if (area != areaType || subTaskKey != key) return;
  previewWanted_ = false;
  ShowPreview(false);
}

void SingleItem::ShowPreview(bool on) {
  GameObject* preview = previewItem.get();
  if (preview) preview->SetActive(on);
  // The still look gives way only to a preview that is there.
  if (GameObject* p = plainItem.get()) p->SetActive(!(on && preview));
}

void SingleItem::OnTaskDataSavedHandler(AreaType area, const std::string&, const std::string& subTaskKey,
                                        int selectionId, bool redecor) {
  // First-time completion comes through the other handler, so only redecorations of a done item
  // pass here. Saving the look already held, such as 4 over 4, loads nothing.
  if (!redecor || area != areaType || subTaskKey != key || decorId == 0 || selectionId == decorId) return;
  decorId = selectionId;
  ShowPlain(selectionId);
}

void SingleItem::ShowPlain(int look) {
  ItemLoader* loader = itemLoader.get();
  if (!loader) return;
  Ref<SingleItem> self(this);
  loader->StartCoroutine(loader->LoadItem(fmt::format("{}_{}_new_{}_plain", AreaTypeName(areaType), key, look),
                                          TransformOf(newParent), [self](GameObject* look) {
                                            if (!self || !look) return;
                                            // The shown look is destroyed only after its
                                            // replacement has arrived, so a failed load leaves the
                                            // item as it was.
                                            if (GameObject* old = self->plainItem.get(); old && old != look) Destroy(old);
                                            self->plainItem = look;
                                            look->SetActive(true);
                                            if (GameObject* o = self->oldItem.get()) o->SetActive(false);
                                            // A festive preview gives way to the saved look.
                                            if (GameObject* p = self->previewItem.get()) Destroy(p);
                                            self->previewItem = nullptr;
                                            // No preview has number 0, so a preview load still
                                            // under way fails its check on arrival and destroys
                                            // its copy instead of covering the saved look.
                                            self->previewLook_ = 0;
                                            self->previewWanted_ = false;
                                          }));
}

void SingleItem::InitItem(Area* area) {
  anim = GetComponent<SingleItemAnim>();
  itemLoader = GetComponent<ItemLoader>();
  areaType = area->areaType;
  // Without decor data the item counts as not done. Of the saved values, 0 keeps the old object, 4
  // brings look 4, and others, for example 3, bring look 1.
  decorId = area->decorData ? area->decorData->GetDecorId(taskKey, key) : 0;
  gameObject()->name = key;
  transform()->SetLocalPosition(pos);
  if (SingleItemTouch* t = touch.get()) t->InitItem(this);
  if (WasteItem* w = wasteItem.get()) w->InitItem(area);
  if (decorId == 0) {
    if (GameObject* o = oldItem.get()) o->SetActive(true);
    return;
  }
  // The one new look, or the festival's look once it was bought.
  ShowPlain(decorId == 4 ? 4 : 1);
}

void SingleItem::OnSingleTaskCompletedHandler(AreaType area, const std::string& subTaskKey) {
  if (area != areaType || subTaskKey != key) return;
  // Set before the looks load, so the item already counts as done for previews and redecorations.
  decorId = 1;
  StartCoroutine(Complete());
}

Routine SingleItem::Complete() {
  ItemLoader* loader = itemLoader.get();
  if (!loader) co_return;
  auto delivered = std::make_shared<Ref<GameObject>>();
  // LoadItem reports through a callback, so the result is parked in a shared handle that the
  // routine reads after each await.
  ItemLoader::Callback keep = [delivered](GameObject* look) { *delivered = Ref<GameObject>(look); };
  std::string animKey = fmt::format("{}_{}_new_1_anim", AreaTypeName(areaType), key);
  co_await loader->LoadItem(animKey, TransformOf(newParent), keep);
  if (GameObject* look = delivered->get()) {
    animItem = look;
    if (GameObject* o = oldItem.get()) o->SetActive(false);
    look->SetActive(true);
    if (anim) anim->PlayAnim(look, SingleItemAnim::Type::selected);
  }
  // The wait also runs when the animated look failed to load.
  co_await WaitForSeconds(kSettleTime);
  // The animated look goes only once the still one is there.
  *delivered = Ref<GameObject>();
  std::string plainKey = fmt::format("{}_{}_new_1_plain", AreaTypeName(areaType), key);
  co_await loader->LoadItem(plainKey, TransformOf(newParent), keep);
  GameObject* plain = delivered->get();
  // Without a still look the routine stops here, leaving an animated look that did arrive in
  // place.
  if (!plain) co_return;
  plain->SetActive(true);
  plainItem = plain;
  // Needed when the animated look never came, as the old object is then still showing.
  if (GameObject* o = oldItem.get()) o->SetActive(false);
  if (GameObject* a = animItem.get()) Destroy(a);
  animItem = nullptr;
}

void SingleItemTouch::Awake() { gameObject()->SetActive(false); }

}  // namespace lumen
