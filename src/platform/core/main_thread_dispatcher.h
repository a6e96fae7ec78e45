#pragma once
// Hands work from other threads (service callbacks, loaders) to the main thread's frame loop.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/instance.h"

namespace lumen {

/// A queue of continuations for the main thread. Post() from any thread; RunPending() on the
/// main thread only. Work still queued when the queue is destroyed is dropped without running.
class DispatchQueue {
 public:
  DispatchQueue() = default;
  DispatchQueue(const DispatchQueue&) = delete;
  DispatchQueue& operator=(const DispatchQueue&) = delete;

  /// Queues `work` to run at the next RunPending(); an empty function is ignored.
  void Post(std::function<void()> work);
  /// Runs, in posting order, everything posted before this call began; work posted meanwhile
  /// waits for the next call. An exception escaping one continuation is logged and the rest
  /// still run. Returns how many ran. A nested call from inside a continuation runs nothing.
  std::size_t RunPending();
  /// How many continuations are queued.
  std::size_t Pending() const;

 private:
  // The queue MainThreadDispatcher posts to: the installed one, or the process-wide one.
  friend class Instance<DispatchQueue>;
  static DispatchQueue* FindInstance(bool create);
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  bool running_ = false;  // main thread only
};

/// Static access to the current DispatchQueue: the process-wide one, which the main loop runs
/// once per frame, unless a test has installed its own.
class MainThreadDispatcher {
 public:
  static void Post(std::function<void()> work) { Instance<DispatchQueue>::Require().Post(std::move(work)); }
  static std::size_t RunPending() { return Instance<DispatchQueue>::Require().RunPending(); }
  /// Makes `queue` current (nullptr: back to the process-wide queue) and returns the queue that
  /// was installed before, nullptr for the process-wide one. Call it while no other thread
  /// posts; the caller keeps `queue` alive while it is installed.
  static DispatchQueue* Use(DispatchQueue* queue);
};

/// Installs a queue for its own lifetime and puts the previous one back; for tests.
class DispatchScope {
 public:
  explicit DispatchScope(DispatchQueue& queue) : previous_(MainThreadDispatcher::Use(&queue)) {}
  ~DispatchScope() { MainThreadDispatcher::Use(previous_); }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  DispatchQueue* previous_;
};

}  // namespace lumen
