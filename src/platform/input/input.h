#pragma once
// Key state for game code: Input::GetKeyUp(KeyCode::A) is true in the one frame the key was
// released. The window (or the automation driver) feeds events; the engine's input step turns
// them into this frame's state.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/input/key_code.h"

namespace lumen {

class Input {
 public:
  static bool GetKey(KeyCode k) { return state_.held[Index(k)]; }
  static bool GetKeyDown(KeyCode k) { return state_.downFrame[Index(k)] == frame_ && frame_ != 0; }
  static bool GetKeyUp(KeyCode k) { return state_.upFrame[Index(k)] == frame_ && frame_ != 0; }

  /// Feeds a key event; it shows in the frame whose input step comes next.
  static void QueueKey(KeyCode k, bool down);
  /// The input step: applies queued events for frame `frame`.
  static void BeginFrame(int64_t frame);
  static void Reset();

 private:
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  struct State {
    std::array<bool, kKeys> held;
    std::array<int64_t, kKeys> downFrame;
    std::array<int64_t, kKeys> upFrame;
  };
  struct Event {
    KeyCode key;
    bool down;
  };
  static inline State state_{};
  static inline std::array<Event, 64> queue_{};
  static inline std::size_t queued_ = 0;
  static inline int64_t frame_ = 0;
};

}  // namespace lumen
