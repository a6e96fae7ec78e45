#include "platform/core/asset_worker.h"

#include <atomic>

#include "platform/core/main_thread_dispatcher.h"

namespace lumen {

namespace {
std::atomic<AssetWorker*> gShared{nullptr};
}

AssetWorker::AssetWorker() = default;

AssetWorker::~AssetWorker() { Shutdown(); }

AssetWorker* AssetWorker::FindInstance(bool create) {
  if (!create) return gShared.load();
  static AssetWorker worker;
  gShared = &worker;
  return &worker;
}

void AssetWorker::ShutdownShared() {
  if (AssetWorker* w = gShared.load()) w->Shutdown();
}

void AssetWorker::StartLocked() {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: queued jobs run here, and their completions still wait for
  // the start of a frame, as the worker's do.
  stop_ = false;
  while (!jobs_.empty()) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    MainThreadDispatcher::Post(job());
  }
  return;
#endif
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Loop(); });
}

void AssetWorker::Post(Job job) {
  std::lock_guard life(lifecycle_);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  StartLocked();
  wake_.notify_one();
}

void AssetWorker::Shutdown() {
  std::lock_guard life(lifecycle_);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  idle_.notify_all();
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
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
    }
    auto completion = job();
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
      // A completion finished after shutdown began belongs to a run that is over.
      if (!stop_) MainThreadDispatcher::Post(std::move(completion));
    }
    idle_.notify_all();
  }
}

}  // namespace lumen
