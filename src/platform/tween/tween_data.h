#pragma once
// The pooled state of one tween. Internal to the tween module: game code holds handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_channel.h"

namespace lumen::tween_detail {

enum class SlotState : uint8_t { Free, Live, Dead };  // Dead: ended, freed after the frame's step

/// One entry of a sequence's timeline: a child tween, a callback or a gap.
struct SequenceItem {
  enum class Kind : uint8_t { Append, Join, Insert, Prepend, Interval, Callback, InsertCallback };
  Kind kind = Kind::Append;
  float time = 0;           // Insert / InsertCallback: where; Interval: how long
  TweenRef child;           // child tweens only
  std::function<void()> callback;
  double start = 0;         // laid out: seconds into the sequence
  double span = 0;          // laid out: the child's delay and plays
};

struct TweenData {
  // Read every frame.
  SlotState state = SlotState::Free;
  bool isSequence = false;
  bool playing = true;
  bool started = false;
  bool completeFired = false;  // OnComplete given for the current pass (children replay)
  bool fresh = false;          // sequences: at the start of a pass, items at 0 still to fire
  bool unscaled = false;
  bool speedBased = false;     // `duration` still holds a speed
  bool relative = false;
  bool stopOnDeactivate = false;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  int32_t loops = 1;           // plays; -1 endless
  float delay = 0;
  float duration = 0;          // seconds of one play (sequences: laid out from the items)
  float overshoot = kDefaultOvershoot;
  float period = 0;
  double position = 0;         // seconds since the tween began, its delay included
  int64_t createdFrame = 0;
  TweenRef parent;             // the owning sequence, if any
  ObjectId target{};
  std::unique_ptr<TweenChannel> channel;

  // Set up once, read rarely.
  std::string id;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::vector<SequenceItem> items;   // sequences: in the order added
  std::vector<uint32_t> timeline;    // sequences: item indices by start time

  bool live() const { return state == SlotState::Live; }
  bool endless() const { return loops < 0; }
  /// Seconds of all plays (infinite for endless loops).
  double playLength() const;
  /// Seconds the tween occupies in a sequence: its delay and all plays.
  double span() const { return delay + playLength(); }
};

}  // namespace lumen::tween_detail
