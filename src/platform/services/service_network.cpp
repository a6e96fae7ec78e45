/*
 * Runs queued jobs on a worker thread in lockstep with the engine's frames. At frame end Advance
 * publishes the new time under a generation number, wakes the worker and blocks until that
 * generation is handled, while Run and RunDue do the worker's half. One mutex guards the queue,
 * clock, counters and stop flag, and it is released while a job runs. In the Emscripten build
 * Advance runs the due jobs itself.
 */
#include "platform/services/service_network.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace lumen {

ServiceNetwork::ServiceNetwork() : now_(Time::unscaledTimeAsDouble()) {
#ifndef __EMSCRIPTEN__
  // Started in the body, when the mutex, conditions and counters that Run uses at once are already
  // constructed.
  thread_ = std::thread([this] { Run(); });
#endif
}

ServiceNetwork::~ServiceNetwork() {
  {
    // Setting the flag under the lock keeps the worker from missing it between testing its wait
    // condition and falling asleep. A job already running is finished before the join returns;
    // jobs still queued are dropped.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

ServiceNetwork* ServiceNetwork::FindInstance(bool create) {
  Engine* engine = Instance<Engine>::TryGet();
  if (auto* n = engine ? engine->GetSystem<ServiceNetwork>() : nullptr) return n;
  if (!create) return nullptr;
  return static_cast<ServiceNetwork*>(Instance<Engine>::Require().AddSystem(std::make_unique<ServiceNetwork>()));
}

void ServiceNetwork::Send(double latency, std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  // Due relative to the time the worker knows, which is this frame's.
  jobs_.push_back(Job{now_ + std::max(0.0, latency), ++seq_, std::move(work)});
}

size_t ServiceNetwork::InFlight() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void ServiceNetwork::Advance(double now) {
  std::unique_lock lock(mutex_);
  // The clock never steps back, so a job that was due stays due.
  now_ = std::max(now_, now);
  const uint64_t generation = ++published_;
#ifdef __EMSCRIPTEN__
  // No thread in the browser build: the answers due run here, at the same point of the frame.
  RunDue(lock);
  handled_ = generation;
  return;
#endif
  wake_.notify_all();
  // Comparing generations makes a spurious wake-up harmless, and the stop_ test keeps a caller
  // from waiting on a worker that has quit.
  idle_.wait(lock, [&] { return handled_ >= generation || stop_; });
}

void ServiceNetwork::OnFrameEnd() { Advance(Time::unscaledTimeAsDouble()); }

bool ServiceNetwork::RunDue(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    // Earliest due job first; ties in sending order.
    auto it = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // The tolerance absorbs rounding: a job sent at 0.1 with latency 0.2 is due at
    // 0.30000000000000004, yet still runs when the clock reads 0.3.
    if (it == jobs_.end() || it->due > now_ + 1e-9) return true;
    // The job leaves the queue before the lock is released, because a Send during the work may
    // reallocate jobs_ and invalidate the iterator. For the same reason each round searches
    // afresh.
    auto work = std::move(it->work);
    jobs_.erase(it);
    lock.unlock();
    // An exception escaping the worker thread would terminate the program; a std::exception caught
    // here costs only this one answer.
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error("service network: a request's answer threw: {}", e.what());
    }
    lock.lock();
    if (stop_) return false;
  }
}

void ServiceNetwork::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || published_ > handled_; });
    if (stop_) return;
    // Taken before the jobs run, since RunDue releases the lock: a generation published meanwhile
    // stays above handled_ and brings the loop round again.
    const uint64_t generation = published_;
    if (!RunDue(lock)) return;
    handled_ = generation;
    idle_.notify_all();
  }
}

}  // namespace lumen
