/*
 * Reads and writes animation clips as JSON and plays them on the object. Update turns a set
 * trigger into Play, advances the time and hands it to Apply, which samples each curve and writes
 * the result to the transform, graphic, sprite or canvas group. Position, rotation and scale are
 * worked out from a rest pose captured once, before the first clip is applied, so repeated plays
 * do not add up.
 */
#include "platform/ui/animator.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

void to_json(nlohmann::json& j, const AnimationClip& c) {
  nlohmann::json curves = nlohmann::json::array();
  for (const auto& cv : c.curves) {
    nlohmann::json keys = nlohmann::json::array();
    // A one-component value is written as a bare number, [0.3, 1] rather than [0.3, [1]];
    // from_json reads both forms.
    for (const auto& k : cv.keys) keys.push_back({k.time, k.value.size() == 1 ? nlohmann::json(k.value[0]) : nlohmann::json(k.value)});
    curves.push_back({{"property", cv.property}, {"keys", keys}});
  }
  j = {{"name", c.name}, {"trigger", c.trigger}, {"next", c.next}, {"duration", c.duration}, {"loop", c.loop}, {"curves", curves}};
}

void from_json(const nlohmann::json& j, AnimationClip& c) {
  c.name = j.at("name").get<std::string>();
  c.trigger = j.value("trigger", std::string());
  c.next = j.value("next", std::string());
  c.duration = j.value("duration", 1.0f);
  c.loop = j.value("loop", false);
  c.curves.clear();
  // These names must match the branches in Apply: a name missing here is rejected on loading, and
  // one missing there would animate nothing.
  static const std::set<std::string> known = {"position", "rotation", "scale", "alpha", "color"};
  for (const auto& cj : j.value("curves", nlohmann::json::array())) {
    AnimationCurve cv;
    cv.property = cj.at("property").get<std::string>();
    if (!known.count(cv.property))
      throw nlohmann::json::other_error::create(501, "clip \"" + c.name + "\": unknown property \"" + cv.property + "\"", &cj);
    for (const auto& kj : cj.at("keys")) {
      AnimationKey k;
      k.time = kj.at(0).get<float>();
      const auto& v = kj.at(1);
      k.value = v.is_array() ? v.get<std::vector<float>>() : std::vector<float>{v.get<float>()};
      cv.keys.push_back(std::move(k));
    }
    // Sample walks the keys in ascending time. The stable sort keeps the file order of keys with
    // equal times, which allows a jump: with 0 and then 5 both at time 1, the value is 0 up to
    // time 1 and starts from 5 after it.
    std::stable_sort(cv.keys.begin(), cv.keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    c.curves.push_back(std::move(cv));
  }
}

LUMEN_COMPONENT(Animator) {
  t.Base<Behaviour>();
  t.Field("clips", &Animator::clips);
  t.Field("defaultClip", &Animator::defaultClip);
  t.Field("unscaledTime", &Animator::unscaledTime);
  t.Method("SetTrigger", &Animator::SetTrigger);
  t.Method("ResetTrigger", &Animator::ResetTrigger);
  t.Method("Play", &Animator::Play);
}

// Holds the first value before the first key and the last value after the last; a curve without
// keys gives an empty vector, which Apply skips.
std::vector<float> AnimationCurve::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      // Here t is past a and not past b. Keys 0.6 at 0 and 1 at 0.3, sampled at 0.15, give u = 0.5
      // and the value 0.8.
      float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
      std::vector<float> out(std::min(a.value.size(), b.value.size()));
      for (size_t k = 0; k < out.size(); ++k) out[k] = Mathf::Lerp(a.value[k], b.value[k], u);
      return out;
    }
  return keys.back().value;
}

// With duplicate names the first clip wins. The pointer leads into `clips`, so it is valid only
// until that vector changes.
const AnimationClip* Animator::Find(const std::string& name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// A trigger stays set until Update uses it or ResetTrigger drops it; setting it twice before then
// counts once.
void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

// Must run before any clip has moved the object, or the animated pose would become the base of
// later offsets.
void Animator::CaptureRest() {
  Transform* tr = transform();
  restPosition_ = tr->localPosition();
  restScale_ = tr->localScale();
  restRotation_ = tr->localEulerAngles().z;
  if (auto* rt = dynamic_cast<RectTransform*>(tr)) restAnchored_ = rt->anchoredPosition();
  if (auto* g = GetComponent<Graphic>()) restColor_ = g->color;
  else if (auto* s = GetComponent<SpriteRenderer>()) restColor_ = s->color;
  if (auto* cg = GetComponent<CanvasGroup>()) restGroupAlpha_ = cg->alpha;
  restCaptured_ = true;
}

void Animator::Play(const std::string& clipName) {
  const AnimationClip* c = Find(clipName);
  if (!c) {
    Log::Error("{}: Animator has no clip \"{}\"", gameObject()->Path(), clipName);
    return;
  }
  // Play can be called before Start, so the rest pose is captured here too.
  if (!restCaptured_) CaptureRest();
  current_ = clipName;
  time_ = 0;
  finished_ = false;
  // Shows the first keys at once instead of leaving the old pose until the next Update.
  Apply(*c, 0);
}

void Animator::Start() {
  if (!restCaptured_) CaptureRest();
  // A clip already played before Start is kept rather than replaced by the default.
  if (!defaultClip.empty() && current_.empty()) Play(defaultClip);
}

void Animator::Apply(const AnimationClip& clip, float t) {
  Transform* tr = transform();
  for (const auto& cv : clip.curves) {
    std::vector<float> v = cv.Sample(t);
    if (v.empty()) continue;
    auto at = [&](size_t i, float fallback) { return i < v.size() ? v[i] : fallback; };
    if (cv.property == "position") {
      Vector2 off{at(0, 0), at(1, 0)};
      // A widget moves by its anchored position, so the layout keeps the offset.
      if (auto* rt = dynamic_cast<RectTransform*>(tr)) rt->SetAnchoredPosition(restAnchored_ + off);
      else tr->SetLocalPosition(restPosition_ + Vector3{off.x, off.y, 0});
    } else if (cv.property == "scale") {
      // A single number scales both axes: [2] gives sx = 2 and sy = 2.
      float sx = at(0, 1), sy = at(1, sx);
      tr->SetLocalScale({restScale_.x * sx, restScale_.y * sy, restScale_.z});
    } else if (cv.property == "rotation") {
      Vector3 e = tr->localEulerAngles();
      tr->SetLocalEulerAngles({e.x, e.y, restRotation_ + at(0, 0)});
    } else if (cv.property == "alpha") {
      float a = Mathf::Clamp01(at(0, 1));
      if (auto* cg = GetComponent<CanvasGroup>()) cg->alpha = a;
      else if (auto* g = GetComponent<Graphic>()) g->color.a = a;
      else if (auto* s = GetComponent<SpriteRenderer>()) s->color.a = a;
    } else if (cv.property == "color") {
      // Components the curve leaves out come from the rest colour. The whole colour is written, so
      // a colour curve listed after an alpha curve replaces the alpha that one set on the same
      // graphic or sprite.
      Color base = restColor_.value_or(Color::white());
      Color c{at(0, base.r), at(1, base.g), at(2, base.b), at(3, base.a)};
      if (auto* g = GetComponent<Graphic>()) g->color = c;
      else if (auto* s = GetComponent<SpriteRenderer>()) s->color = c;
    }
  }
}

void Animator::Update() {
  // A set trigger starts the first clip that answers to it, and is used up.
  for (const auto& c : clips)
    if (!c.trigger.empty() && triggers_.count(c.trigger)) {
      triggers_.erase(c.trigger);
      Play(c.name);
      // One trigger is used per frame, with clip order as the priority; the others stay set for
      // later frames.
      break;
    }
  const AnimationClip* clip = current_.empty() ? nullptr : Find(current_);
  if (!clip || finished_) return;
  time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (time_ >= clip->duration) {
    if (clip->loop && clip->duration > 0) {
      // Carries the overshoot into the next round: 0.6 in a 0.5 clip continues at 0.1. A looping
      // clip of zero duration ends below instead, as fmod by zero gives NaN.
      time_ = std::fmod(time_, clip->duration);
    } else {
      // Lands exactly on the end pose even when the frame overshoots it. A `next` that names no
      // clip just finishes this one, without the error Play would log.
      Apply(*clip, clip->duration);
      if (!clip->next.empty() && Find(clip->next)) {
        Play(clip->next);
      } else {
        finished_ = true;
      }
      return;
    }
  }
  Apply(*clip, time_);
}

}  // namespace lumen
