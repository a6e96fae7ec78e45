#pragma once
// Plays simple clips from the scene file when named triggers are set: offsets of position,
// rotation and scale from the object's rest pose, and alpha and colour of its graphic, sprite
// or canvas group, each a curve of keys blended linearly.
//   {"type": "Animator", "defaultClip": "idle", "clips": [
//     {"name": "show", "trigger": "show", "duration": 0.3, "next": "idle",
//      "curves": [{"property": "scale", "keys": [[0, [0.6, 0.6]], [0.3, [1, 1]]]},
//                 {"property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}]}
// Properties: position ([x, y] offset), rotation (degrees), scale ([x, y] factor), alpha,
// color ([r, g, b, a]). A clip that ends holds its last keys unless it loops or names `next`.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

struct AnimationKey {
  float time = 0;
  std::vector<float> value;
};
struct AnimationCurve {
  std::string property;
  std::vector<AnimationKey> keys;
  std::vector<float> Sample(float t) const;
};
struct AnimationClip {
  std::string name, trigger, next;
  float duration = 1;
  bool loop = false;
  std::vector<AnimationCurve> curves;
};

void to_json(nlohmann::json& j, const AnimationClip& c);
void from_json(const nlohmann::json& j, AnimationClip& c);

class Animator : public Behaviour {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;
  /// Time runs unscaled (menus animate while the game is paused).
  bool unscaledTime = false;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  /// Starts the clip now.
  void Play(const std::string& clipName);
  /// The clip playing (or held at its end); empty when none.
  const std::string& currentClip() const { return current_; }
  bool IsPlaying(const std::string& clipName) const { return current_ == clipName && !finished_; }

  void Start() override;
  void Update() override;

 private:
  const AnimationClip* Find(const std::string& name) const;
  void Apply(const AnimationClip& clip, float t);
  void CaptureRest();
  std::set<std::string> triggers_;
  std::string current_;
  float time_ = 0;
  bool finished_ = false, restCaptured_ = false;
  Vector3 restPosition_, restScale_{1, 1, 1};
  float restRotation_ = 0;
  Vector2 restAnchored_;
  std::optional<Color> restColor_;
  float restGroupAlpha_ = 1;
};

}  // namespace lumen
