/*
 * Hides its object at set-up when the decor data already records the cover as removed, or later
 * when the removal event names the same area. InitItem must run before that event can match,
 * because the handler compares against the area stored there. The subscription lasts from OnEnable
 * to OnDisable, and both paths end in DisableItem.
 */
#include "meta/world/dust_cover.h"

#include "meta/events/event_broker.h"
#include "meta/world/area.h"
#include "persistence/decor_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"

namespace lumen {

LUMEN_COMPONENT(DustCover) {
  t.Base<Behaviour>();
  t.Method("DisableItem", &DustCover::DisableItem);
}

DustCover::~DustCover() = default;

void DustCover::OnEnable() {
  dustCoverRemove_ = EventBroker::OnDustCoverRemove.Subscribe(this, &DustCover::OnDustCoverRemoveHandler);
}
void DustCover::OnDisable() { dustCoverRemove_.Reset(); }

void DustCover::InitItem(Area* area) {
  areaType = area->areaType;
  if (area->decorData && area->decorData->CoverRemoved) DisableItem();
}

void DustCover::OnDustCoverRemoveHandler(AreaType area) {
  if (area != areaType) return;
  Timer::Schedule(this, 1, [this] {
    SpriteRenderer* r = GetComponent<SpriteRenderer>();
    if (!r) return DisableItem();
    // The tween calls back in later frames, so its callbacks hold handles and test them instead of
    // keeping raw pointers.
    Ref<SpriteRenderer> ref(r);
    Ref<DustCover> self(this);
    Tweens::To<float>(r, [ref] { return ref ? ref->color.a : 0.f; },
                      [ref](float a) {
                        if (ref) ref->color.a = a;
                      },
                      0.f, 0.5f)
        .OnComplete([self] {
          if (self) self->DisableItem();
        });
  });
}

void DustCover::DisableItem() { gameObject()->SetActive(false); }

}  // namespace lumen
