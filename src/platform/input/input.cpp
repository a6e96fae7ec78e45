/*
 * Holds key events back until the input step and maps key codes to names and back. BeginFrame
 * replays the queue in order into held flags and the frame numbers that GetKeyDown and GetKeyUp
 * compare with the current frame, so no flag has to be cleared between frames.
 */
#include "platform/input/input.h"

#include <cstring>

#include "platform/core/log.h"

namespace lumen {

namespace {
constexpr const char* kNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape",
    "Backspace", "Tab", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift",
    "LeftControl", "RightControl", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// Checks only the count; the names must also stand in KeyCode order, since the code is the index.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(KeyCode::Count));
}  // namespace

KeyCode KeyCodeFromName(const char* name) {
  for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i)
    if (std::strcmp(kNames[i], name) == 0) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

const char* KeyCodeName(KeyCode k) {
  size_t i = static_cast<size_t>(k);
  return i < static_cast<size_t>(KeyCode::Count) ? kNames[i] : "None";
}

void Input::QueueKey(KeyCode k, bool down) {
  if (k == KeyCode::None || k == KeyCode::Count) return;
  if (queued_ == queue_.size()) {
    Log::Error("input: more than {} key events in one frame; the rest are dropped", queue_.size());
    return;
  }
  queue_[queued_++] = {k, down};
}

void Input::BeginFrame(int64_t frame) {
  frame_ = frame;
  for (size_t i = 0; i < queued_; ++i) {
    size_t k = Index(queue_[i].key);
    if (queue_[i].down) {
      // Only a change of state stamps the frame, so a repeated down is no new press. A press and
      // release queued together stamp both frames and leave the key not held.
      if (!state_.held[k]) state_.downFrame[k] = frame;
      state_.held[k] = true;
    } else {
      if (state_.held[k]) state_.upFrame[k] = frame;
      state_.held[k] = false;
    }
  }
  queued_ = 0;
}

void Input::Reset() {
  state_ = State{};
  queued_ = 0;
  frame_ = 0;
}

}  // namespace lumen
