/*
 * Runs a callback once after a delay, as a coroutine on the given component.
 */
#include "platform/core/timer.h"

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace lumen {
namespace {
// Taken by value, so the coroutine frame owns the task during the wait.
Routine RunLater(float delay, Timer::Task task) {
  co_await WaitForSeconds(delay);
  task();
}
}  // namespace

void Timer::Schedule(Behaviour* b, float delay, Task task) {
  behaviour = b;
  if (!task) return;
  if (!IsAlive(b)) {
    Log::Error("Timer.Schedule: the component is null or destroyed; the task is dropped");
    return;
  }
  b->StartCoroutine(RunLater(delay, std::move(task)));
}

}  // namespace lumen
