/*
 * Exposes the source's fields to reflection, checks them at load, and turns a rate in particles
 * per second into whole particles per fixed step. FixedUpdate adds each step's share to
 * accumulator_ and calls EmitOne once per whole unit; EmitOne picks a random start point and
 * direction and hands them to the LiquidSystem of the source's scene. That system raises and
 * lowers live_, which is only read here, against particleLimit.
 */
#include "platform/liquid/liquid_source.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/load_check.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/shape_limits.h"

namespace lumen {

LUMEN_COMPONENT(LiquidSource) {
  t.Base<Behaviour>();
  t.Field("pourOnStart", &LiquidSource::pourOnStart);
  t.Field("emissionRate", &LiquidSource::emissionRate);
  t.Field("pouringSpeed", &LiquidSource::pouringSpeed);
  t.Field("spread", &LiquidSource::spread);
  t.Field("width", &LiquidSource::width);
  t.Field("fillColor", &LiquidSource::fillColor);
  t.Field("lifetime", &LiquidSource::lifetime);
  t.Field("particleLimit", &LiquidSource::particleLimit);
  t.Field("particleRadius", &LiquidSource::particleRadius);
  t.Field("particleTag", &LiquidSource::particleTag);
  t.Field("liquid", &LiquidSource::liquid);
  t.Field("onCollision", &LiquidSource::onCollision);
  t.Method("StartPouring", &LiquidSource::StartPouring);
  t.Method("StopPouring", &LiquidSource::StopPouring);
}

namespace {
// Every particle is an object with a Box2D body: the limit bounds what a file can make the game
// build, and the numbers a particle starts with must be ones Box2D can hold.
std::string CheckSource(const Component& c) {
  const auto& src = static_cast<const LiquidSource&>(c);
  using namespace ShapeLimits;
  const Vector3 p = src.transform()->position();
  std::string limit;
  if (src.particleLimit < 0 || src.particleLimit > LiquidSource::kMaxParticleLimit)
    limit = "LiquidSource.particleLimit: " + std::to_string(src.particleLimit) + " is out of range (0 to " +
            std::to_string(LiquidSource::kMaxParticleLimit) + ")";
  // An empty string means the value passed, so the first non-empty message is the one returned.
  // The radius is checked as a diameter, the full extent of the circle.
  for (std::string e : {limit, NonNegative("LiquidSource.emissionRate", src.emissionRate, LiquidSource::kMaxEmissionRate),
                        Coordinate("LiquidSource.pouringSpeed", src.pouringSpeed), Coordinate("LiquidSource.spread", src.spread),
                        Coordinate("LiquidSource.width", src.width),
                        Extent("LiquidSource.particleRadius", 2 * src.particleRadius),
                        Coordinate("world position", p.x), Coordinate("world position", p.y),
                        Coordinate("world rotation", src.transform()->rotationZ())})
    if (!e.empty()) return e;
  return {};
}
// Initialising this constant performs the registration; the comma operator drops the call's result
// and yields true.
const bool kSourceChecked = (RegisterLoadCheck("LiquidSource", CheckSource), true);
}  // namespace

void LiquidSource::Awake() { pouring_ = pourOnStart; }

// Drops the saved fraction of a particle, so a source enabled again counts from zero.
void LiquidSource::OnDisable() { accumulator_ = 0; }

void LiquidSource::FixedUpdate() {
  if (!pouring_ || emissionRate <= 0) return;
  // At 60 per second and a step of 0.02 s this adds 1.2: one particle leaves and 0.2 is carried
  // into the next step.
  accumulator_ += emissionRate * Time::fixedDeltaTime();
  while (accumulator_ >= 1) {
    if (!EmitOne()) {
      accumulator_ = 0;  // at the limit: no burst once particles come back
      return;
    }
    accumulator_ -= 1;
  }
}

LiquidParticle* LiquidSource::EmitOne() {
  if (live_ >= particleLimit) return nullptr;
  Transform* t = transform();
  const float a = t->rotationZ() * Mathf::Deg2Rad;
  // Local up turned counter-clockwise by a: (0, 1) at 0 degrees, (-1, 0) at 90 degrees.
  const Vector2 up{-std::sin(a), std::cos(a)};
  const Vector2 right{std::cos(a), std::sin(a)};
  const float across = width > 0 ? Random::Range(-width / 2, width / 2) : 0.0f;
  const float turn = spread > 0 ? Random::Range(-spread, spread) * Mathf::Deg2Rad : 0.0f;
  const Vector2 dir{up.x * std::cos(turn) - up.y * std::sin(turn), up.x * std::sin(turn) + up.y * std::cos(turn)};
  return LiquidSystem::For(gameObject()->scene()).Emit(*this, t->position().xy() + right * across, dir * pouringSpeed);
}

}  // namespace lumen
