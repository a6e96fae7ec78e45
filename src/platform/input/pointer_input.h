#pragma once
// Touches and the mouse. The window (or the automation driver) queues pointer events; the input
// step applies them for the frame. The mouse is pointer 0 and acts as one touch; fingers get
// ids from 1. Positions are screen pixels, origin bottom-left (see Screen).
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

enum class PointerAction { Down, Move, Up };
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct PointerEvent {
  int id = 0;
  PointerAction action = PointerAction::Move;
  Vector2 position;
};

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Stationary;
};

class PointerInput {
 public:
  static void QueuePointer(PointerEvent e);
  /// Mouse wheel, notches (positive: away from the player).
  static void QueueScroll(float notches);

  /// The input step: applies the queued events for frame `frame`.
  static void BeginFrame(int64_t frame);
  /// This frame's events in the order they happened (the event system replays them).
  static const std::vector<PointerEvent>& frameEvents() { return frameEvents_; }

  /// Pointers down this frame or held, in the order they went down (only the first without
  /// multi-touch). A pointer released this frame is still listed, with phase Ended.
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static Touch GetTouch(int i) { return touches_.at(static_cast<size_t>(i)); }
  static bool touchSupported() { return true; }

  /// Primary pointer (the mouse or first finger).
  static Vector2 mousePosition() { return mousePosition_; }
  static bool GetMouseButton(int button) { return button == 0 && primaryHeld_; }
  static bool GetMouseButtonDown(int button) { return button == 0 && primaryDownFrame_ == frame_ && frame_ != 0; }
  static bool GetMouseButtonUp(int button) { return button == 0 && primaryUpFrame_ == frame_ && frame_ != 0; }
  static float mouseScrollDelta() { return scroll_; }

  /// With multi-touch off only the first pointer down is reported; the others are ignored.
  static bool multiTouchEnabled() { return multiTouch_; }
  static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  static void Reset();

 private:
  struct Held {
    int id;
    Vector2 position, last;
    int64_t downFrame, upFrame;
  };
  static inline std::vector<PointerEvent> queue_, frameEvents_;
  static inline std::vector<Held> held_;
  static inline std::vector<Touch> touches_;
  static inline float pendingScroll_ = 0, scroll_ = 0;
  static inline Vector2 mousePosition_;
  static inline bool primaryHeld_ = false, multiTouch_ = true;
  static inline int primaryId_ = -1;
  static inline int64_t primaryDownFrame_ = 0, primaryUpFrame_ = 0, frame_ = 0;
};

}  // namespace lumen
