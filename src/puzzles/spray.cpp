/*
 * Keeps a count of stored drops and spends it one shot at a time. AbsorbWater raises the count,
 * Update paces the shots between StartWaterSpray and EndWaterSpray, and Shoot lowers the count
 * once a drop has been produced. Both changes refresh the button picture, which therefore follows
 * whether the store is empty.
 */
#include "puzzles/spray.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace lumen {

void Spray::OnEnable() {
  if (Slider* s = slider.get()) {
    // The listener keeps a Ref and checks the slider and its handle on each call, as it may run
    // after either has gone.
    Ref<Slider> sl(s);
    sliderListener_ = s->onValueChanged.AddListener(this, [sl](float) {
      if (Slider* s2 = sl.get())
        if (RectTransform* h = s2->handleRect.get()) {
          Vector3 p = h->position();
          Log::Info("({:.2f}, {:.2f})", p.x, p.y);
        }
    });
  }
  CheckSprayStatusImage();
}

void Spray::OnDisable() {
  if (Slider* s = slider.get()) s->onValueChanged.RemoveListener(sliderListener_);
  sliderListener_ = 0;
}

void Spray::CheckSprayStatusImage() {
  if (SpriteRenderer* b = sprayButtonImage.get())
    b->SetSprite(totalWaterAbsorbedInSpray <= 0 ? sprayDisabledImage : sprayEnabledImage);
}

void Spray::AbsorbWater() {
  totalWaterAbsorbedInSpray += 1;
  CheckSprayStatusImage();
}

void Spray::StartWaterSpray() {
  isSpraying = true;
  Log::Info("water spray started");
}

void Spray::EndWaterSpray() {
  isSpraying = false;
  // Without this reset, time left over from one burst would shorten the wait before the next
  // burst's first shot.
  interval = 0;
  Log::Info("water spray Ended");
}

void Spray::Update() {
  if (!isSpraying || totalWaterAbsorbedInSpray <= 0) return;
  interval += Time::deltaTime();
  // With an interval of 0.05 and frames of 0.02 s, the sum runs 0.02, 0.04, 0.06, so the third
  // frame shoots. The excess is dropped by the reset, and one update fires at most one shot,
  // however long the frame was.
  if (interval <= waterFlowInterval) return;
  interval = 0;
  Shoot();
}

void Spray::Shoot() {
  Transform* m = mouth ? mouth.get() : transform();
  GameObject* tpl = liquid.get();
  if (!tpl) return;
  const float a = m->rotationZ() * Mathf::Deg2Rad;
  // The mouth's local right axis in world space: a z rotation of 0° shoots along (1, 0), 90° along
  // (0, 1).
  const Vector2 right{std::cos(a), std::sin(a)};
  Rigidbody2D* body = nullptr;
  if (auto* source = tpl->GetComponent<LiquidSource>()) {
    // A particle of the level's liquid, started at the mouth.
    LiquidParticle* p = source->EmitOne();
    if (!p) return;  // the source is at its limit: the drop stays in the store
    p->transform()->SetPosition(m->position());
    body = p->rigidbody();
    if (body) {
      // The body is moved along with the transform so that physics starts from the mouth too, and
      // its velocity is zeroed so that the force below alone sets the shot's motion.
      body->MovePosition(m->position().xy());
      body->SetVelocity({0, 0});
    }
  } else {
    GameObject* copy = Instantiate(tpl, m->position());
    if (!copy) return;
    copy->SetActive(true);
    body = copy->GetComponent<Rigidbody2D>();
  }
  // Reached only when a drop was emitted or copied; the early returns above leave the count
  // untouched.
  totalWaterAbsorbedInSpray -= 1;
  CheckSprayStatusImage();
  if (body) body->AddForce(right * force);
}

LUMEN_COMPONENT(Spray) {
  t.Base<Behaviour>();
  t.Field("liquid", &Spray::liquid);
  t.Field("mouth", &Spray::mouth);
  t.Field("waterFlowInterval", &Spray::waterFlowInterval);
  t.Field("force", &Spray::force);
  t.Field("isSpraying", &Spray::isSpraying);
  t.Field("interval", &Spray::interval);
  t.Field("totalWaterAbsorbedInSpray", &Spray::totalWaterAbsorbedInSpray);
  t.Field("slider", &Spray::slider);
  t.Field("sprayEnabledImage", &Spray::sprayEnabledImage);
  t.Field("sprayDisabledImage", &Spray::sprayDisabledImage);
  t.Field("sprayButtonImage", &Spray::sprayButtonImage);
  t.Method("StartWaterSpray", &Spray::StartWaterSpray);
  t.Method("EndWaterSpray", &Spray::EndWaterSpray);
  t.Method("AbsorbWater", &Spray::AbsorbWater);
  t.Method("CheckSprayStatusImage", &Spray::CheckSprayStatusImage);
}

}  // namespace lumen
