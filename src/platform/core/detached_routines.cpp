/*
 * Forwards each call to the detached scheduler of the running engine, so an Engine must exist
 * first. Routines start with a null owner, so no object's deactivation or destruction ends them.
 */
#include "platform/core/detached_routines.h"

#include "platform/core/engine.h"

namespace lumen {
namespace {
RoutineScheduler& Scheduler() { return Instance<Engine>::Require().detachedRoutines(); }
}  // namespace

Coroutine DetachedRoutines::RunCoroutine(Routine routine) { return Scheduler().Start(std::move(routine), nullptr); }
void DetachedRoutines::KillCoroutines(Coroutine handle) { Scheduler().Stop(handle); }
void DetachedRoutines::KillAllCoroutines() { Scheduler().StopEverything(); }
bool DetachedRoutines::IsRunning(Coroutine handle) { return Scheduler().IsRunning(handle); }
size_t DetachedRoutines::Count() { return Scheduler().Count(); }

}  // namespace lumen
