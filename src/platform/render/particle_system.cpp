/*
 * Emits, moves and draws short-lived particles. Play starts the clock, and Update moves and
 * removes old particles, then adds those due from bursts and from the steady rate, both through
 * Emit. DrawWith blends size and colour by each particle's age and hands the painter sprites or
 * round dots. Stopping only ends emission: particles go on moving in Update until their lifetime
 * runs out, unless they are cleared.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_mesh.h"
#include "platform/render/sprite_renderer.h"

namespace lumen {

void to_json(nlohmann::json& j, const ParticleBurst& b) { j = {{"time", b.time}, {"count", b.count}}; }
void from_json(const nlohmann::json& j, ParticleBurst& b) {
  b.time = j.at("time").get<float>();
  b.count = j.at("count").get<int>();
}

LUMEN_COMPONENT(ParticleSystem) {
  t.Base<Behaviour>();
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("direction", &ParticleSystem::direction);
  t.Field("spread", &ParticleSystem::spread);
  t.Field("gravity", &ParticleSystem::gravity);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("endSize", &ParticleSystem::endSize);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("endColor", &ParticleSystem::endColor);
  t.Field("emissionRate", &ParticleSystem::emissionRate);
  t.Field("bursts", &ParticleSystem::bursts);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("sprite", &ParticleSystem::sprite);
  t.Field("sortingLayer", &ParticleSystem::sortingLayer);
  t.Field("sortingOrder", &ParticleSystem::sortingOrder);
  t.Field("seed", &ParticleSystem::seed);
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::StopEmitting);
}

// Seeded once here, not in Play, so a replay continues the random sequence instead of repeating
// it.
void ParticleSystem::Awake() { random_.Seed(static_cast<uint64_t>(seed)); }

void ParticleSystem::OnEnable() {
  Register();
  // Disabling leaves `playing_` set, so a system enabled again in mid-run carries on from its old
  // time.
  if (playOnAwake && !playing_) Play();
}

int ParticleSystem::drawLayer() const { return gameObject()->layer; }

void ParticleSystem::Play() {
  playing_ = true;
  // Update walks the bursts with a single index and stops at the first one not yet due, so they
  // must be in time order.
  std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  time_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

// Also works while the system is not playing. Particles beyond maxParticles are dropped, not
// queued.
void ParticleSystem::Emit(int count) {
  Vector2 origin = transform()->position().xy();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) {
    // The spread is centred on the direction: 90 with a spread of 30 gives angles from 75 to 105
    // degrees.
    float angle = (direction + random_.Range(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
    Particle p;
    p.position = origin;
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
    // The lower limit keeps DrawWith from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  // Age and move what is alive.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing before emitting frees room under maxParticles for this frame's new particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  time_ += dt;
  // A long frame fires every burst it passed; a burst at time 0 fires on the first update after
  // Play.
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) Emit(bursts[nextBurst_].count);
  // Carries fractions between frames: at rate 10 and 0.016 s a frame adds 0.16, so the seventh
  // reaches 1.12, emits one particle and keeps 0.12.
  emitDebt_ += emissionRate * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= n;
  Emit(n);
  if (time_ >= duration) {
    if (looping) {
      // Keeps the overshoot, so duration 1 and time 1.02 go on from 0.02; the limit avoids fmod by
      // zero.
      time_ = std::fmod(time_, std::max(duration, 1e-3f));
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

Rect ParticleSystem::drawBounds() const {
  if (particles_.empty()) return Rect{};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // Uses the larger of the two sizes, so the bounds cover a particle at any age.
  float r = std::max(startSize, endSize) / 2;
  for (const auto& p : particles_) {
    x0 = std::min(x0, p.position.x - r), x1 = std::max(x1, p.position.x + r);
    y0 = std::min(y0, p.position.y - r), y1 = std::max(y1, p.position.y + r);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::DrawWith(Painter& painter, const Camera& camera) const {
  // A null sprite, whether unnamed or not found, falls through to the dots below.
  Sprite* sp = sprite.empty() ? nullptr : Sprites::Get(sprite);
  auto toScreen = [&](Vector2 w) { return camera.WorldToScreenPoint(w).xy(); };
  for (const auto& p : particles_) {
    float t = Mathf::Clamp01(p.age / p.lifetime);
    float size = Mathf::Lerp(startSize, endSize, t);
    Color c = LerpUnclamped(startColor, endColor, t);
    if (size <= 0 || c.a <= 0) continue;
    if (sp) {
      SpriteMesh mesh;
      mesh.sprite = sp;
      mesh.local = Rect{p.position.x - size / 2, p.position.y - size / 2, size, size};
      mesh.color = c;
      DrawSpriteMesh(painter, mesh, SpriteDrawMode::Simple, toScreen);
      continue;
    }
    std::vector<Vector2> pts;
    const int segments = 12;
    // Twelve points, one every 30 degrees, are placed in world units and then converted, so dots
    // scale with the camera.
    for (int i = 0; i < segments; ++i) {
      float a = 2 * Mathf::PI * i / segments;
      pts.push_back(toScreen(p.position + Vector2{std::cos(a), std::sin(a)} * (size / 2)));
    }
    painter.Fan(nullptr, pts, {}, c);
  }
}

}  // namespace lumen
