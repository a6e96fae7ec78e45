/*
 * Runs jobs one at a time, in posting order, and posts each job's completion to the main thread.
 * One mutex guards the queue and both flags; wake_ announces work or a stop, idle_ a finished job.
 */
#include "platform/assets/asset_worker.h"

#include "platform/core/main_thread_dispatcher.h"

namespace lumen {

// The thread member is declared last, so the mutex, queue and flags exist before Loop touches
// them.
AssetWorker::AssetWorker() : thread_([this] { Loop(); }) {}

AssetWorker::~AssetWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

AssetWorker& AssetWorker::Shared() {
  static AssetWorker worker;
  return worker;
}

void AssetWorker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void AssetWorker::Drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AssetWorker::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      // A stop alone does not end the loop: jobs still queued run first, and the destructor waits
      // for them.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
    }
    // Runs without the lock so that Post is not held up. Meanwhile busy_ tells Drain that an empty
    // queue is not yet idle.
    auto completion = job();
    MainThreadDispatcher::Post(std::move(completion));
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    idle_.notify_all();
  }
}

}  // namespace lumen
