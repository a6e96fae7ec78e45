#pragma once
// The second routine scheduler: routines that belong to no object and so outlive any screen
// that started them. They step in the same frame phase as component routines, after them.
#include "platform/core/routine.h"

namespace lumen {

class DetachedRoutines {
 public:
  /// Starts `routine` (it runs to its first wait at once).
  static Coroutine RunCoroutine(Routine routine);
  static void KillCoroutines(Coroutine handle);
  static void KillAllCoroutines();
  static bool IsRunning(Coroutine handle);
  static size_t Count();
};

}  // namespace lumen
