#pragma once
// An engine with its tween system and a float to animate. Frames are 1/60 s; a tween created
// before StepFrames first moves in the first stepped frame, so n frames play n/60 s of it.
#include <string>
#include <vector>

#include "platform/core/engine_fixture.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace lumen::testing {

class TweenTest : public EngineTest {
 protected:
  TweenTest() { Instance<TweenSystem>::Require(); }

  /// Animates `value` (or `other`) linearly unless told otherwise.
  Tween FloatTo(float end, float duration, float* into = nullptr) {
    float* v = into ? into : &value;
    return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration).SetEase(Ease::Linear);
  }
  /// Steps until `seconds` of the tween's time have played.
  void PlaySeconds(double seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  /// Records notices by name, in order.
  template <class H>
  H Recorded(H h, const std::string& name) {
    return h.OnStart([this, name] { events.push_back(name + ":start"); })
        .OnComplete([this, name] { events.push_back(name + ":complete"); })
        .OnKill([this, name] { events.push_back(name + ":kill"); });
  }

  float value = 0;
  float other = 0;
  std::vector<std::string> events;
};

/// Restores the default ease a test changes.
struct DefaultEaseScope {
  Ease saved = TweenSystem::defaultEase;
  ~DefaultEaseScope() { TweenSystem::defaultEase = saved; }
};

}  // namespace lumen::testing
