/*
 * Collects pointer and wheel input between frames and turns it into one frame's state. BeginFrame
 * replays the queue against the held pointers, passes accepted events on in frameEvents_ and then
 * rebuilds the touch list. One held pointer at most is the primary, which drives the mouse-style
 * queries.
 */
#include "platform/input/pointer_input.h"

#include <algorithm>

namespace lumen {

void PointerInput::QueuePointer(PointerEvent e) { queue_.push_back(e); }
void PointerInput::QueueScroll(float notches) { pendingScroll_ += notches; }

void PointerInput::Reset() {
  queue_.clear();
  frameEvents_.clear();
  held_.clear();
  touches_.clear();
  pendingScroll_ = scroll_ = 0;
  mousePosition_ = {};
  primaryHeld_ = false;
  multiTouch_ = true;
  primaryId_ = -1;
  primaryDownFrame_ = primaryUpFrame_ = frame_ = 0;
}

void PointerInput::BeginFrame(int64_t frame) {
  frame_ = frame;
  scroll_ = pendingScroll_;
  pendingScroll_ = 0;
  frameEvents_.clear();
  // Pointers released last frame leave the list now.
  std::erase_if(held_, [](const Held& h) { return h.upFrame != 0; });
  // Deltas are measured from here, so several moves in one frame add up to one.
  for (auto& h : held_) h.last = h.position;
  for (const PointerEvent& e : queue_) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == e.id && h.upFrame == 0; });
    bool known = it != held_.end();
    if (e.action == PointerAction::Down) {
      if (known) continue;  // a second down without an up
      if (!multiTouch_ && std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.upFrame == 0; })) continue;
      held_.push_back(Held{e.id, e.position, e.position, frame, 0});
      // When the primary lifts, a finger still down does not take over; the next Down does.
      if (primaryId_ < 0) {
        primaryId_ = e.id;
        primaryHeld_ = true;
        primaryDownFrame_ = frame;
      }
    } else if (e.action == PointerAction::Up) {
      if (!known) continue;
      it->position = e.position;
      // An upFrame of 0 means still down, so frame numbers must not be 0. The entry stays for this
      // frame to be listed as Ended.
      it->upFrame = frame;
      if (e.id == primaryId_) {
        primaryHeld_ = false;
        primaryUpFrame_ = frame;
        primaryId_ = -1;
      }
    } else if (known) {
      it->position = e.position;
    } else if (e.id != 0) {
      continue;  // a finger that is not down does not hover
    }
    // A primary's Up has already set primaryId_ to -1, so the last test lets its release position
    // through.
    if (e.id == 0 || e.id == primaryId_ || (e.action == PointerAction::Up && primaryId_ < 0))
      mousePosition_ = e.position;
    frameEvents_.push_back(e);
  }
  queue_.clear();
  touches_.clear();
  for (const auto& h : held_) {
    // Ended is tested first: a touch that goes down and up in one frame is listed once, as Ended.
    TouchPhase phase = h.upFrame == frame ? TouchPhase::Ended
                       : h.downFrame == frame ? TouchPhase::Began
                       : (h.position == h.last ? TouchPhase::Stationary : TouchPhase::Moved);
    touches_.push_back(Touch{h.id, h.position, h.position - h.last, phase});
  }
}

}  // namespace lumen
