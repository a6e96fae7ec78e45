/*
 * Collects callables from other threads in a mutex-guarded vector and runs them in batches on the
 * thread that calls RunPending. The lock is held only to push, swap or read the size, not while a
 * callable runs, so work may itself call Post without deadlock. An atomic pointer picks the queue
 * in use, and null stands for a function-local static one.
 */
#include "platform/core/main_thread_dispatcher.h"

#include <atomic>
#include <exception>

#include "platform/core/log.h"

namespace lumen {

void DispatchQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

std::size_t DispatchQueue::RunPending() {
  if (running_) {
    Log::Error("MainThreadDispatcher::RunPending called from inside a continuation; it runs once per frame from the main loop");
    return 0;
  }
  std::vector<std::function<void()>> batch;
  {
    // Taking the whole queue at once is what makes work posted while running wait a frame.
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  running_ = true;
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error("main-thread continuation failed: {}", e.what());
    } catch (...) {
      Log::Error("main-thread continuation failed with a non-standard exception");
    }
  }
  running_ = false;
  return batch.size();
}

// During a batch this counts only work posted since the swap: with 3 taken and 1 posted by the
// first, it gives 1.
std::size_t DispatchQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

namespace {
// Atomic because worker threads read it on every Post.
std::atomic<DispatchQueue*> gInstalled{nullptr};

DispatchQueue& ProcessQueue() {
  static DispatchQueue queue;
  return queue;
}
}  // namespace

DispatchQueue* MainThreadDispatcher::Use(DispatchQueue* queue) { return gInstalled.exchange(queue); }

DispatchQueue* DispatchQueue::FindInstance(bool) {
  DispatchQueue* q = gInstalled.load();
  return q ? q : &ProcessQueue();
}

}  // namespace lumen
