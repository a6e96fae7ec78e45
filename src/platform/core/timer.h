#pragma once
// Timer::Schedule runs a callback once, some seconds of game time later, as a routine of the
// given component: it is dropped with that component or when its routines are stopped.
#include <functional>

#include "platform/core/object.h"

namespace lumen {

class Behaviour;

class Timer {
 public:
  using Task = std::function<void()>;
  /// Schedules `task` `delay` seconds from now on `behaviour`. A null task is skipped. The
  /// component passed is remembered in `behaviour` (class-wide) even then.
  static void Schedule(Behaviour* behaviour, float delay, Task task);
  /// The last component passed to Schedule; a checked handle, so it reads null once that
  /// component is destroyed.
  static inline Ref<Behaviour> behaviour;
};

}  // namespace lumen
