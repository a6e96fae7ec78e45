#include "platform/core/timing.h"

#include "platform/core/engine.h"

namespace lumen {

Coroutine Timing::RunCoroutine(Routine routine) { return Engine::Get().timing().Start(std::move(routine), nullptr); }
void Timing::KillCoroutines(Coroutine handle) { Engine::Get().timing().Stop(handle); }
void Timing::KillAllCoroutines() { Engine::Get().timing().StopEverything(); }
bool Timing::IsRunning(Coroutine handle) { return Engine::Get().timing().IsRunning(handle); }
size_t Timing::Count() { return Engine::Get().timing().Count(); }

}  // namespace lumen
