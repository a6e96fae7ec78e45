#include "platform/core/asset_worker.h"

#include <atomic>

#include "platform/core/main_thread_dispatcher.h"

namespace lumen {

namespace {
std::atomic<AssetWorker*> gShared{nullptr};
// Whether jobs may have threads (the worker's, and the rasteriser's helpers): a build without
// threads (the browser's) runs every job inside Run and delivers it the same way.
#ifdef __EMSCRIPTEN__
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif
}  // namespace

AssetWorker::AssetWorker() : threaded_(kThreadsAvailable) {}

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

void AssetWorker::BeginFrameShared() {
  if (AssetWorker* w = gShared.load()) w->BeginFrame();
}

// The one place the thread starts.
void AssetWorker::StartLocked() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = false;
  }
  thread_ = std::thread([this] { Loop(); });
}

void AssetWorker::SetThreaded(bool threaded) {
  std::lock_guard lock(mutex_);
  threaded_ = threaded && kThreadsAvailable;
}

bool AssetWorker::threaded() const {
  std::lock_guard lock(mutex_);
  return threaded_;
}

void AssetWorker::SetDelivery(Delivery d) {
  std::lock_guard lock(mutex_);
  delivery_ = d;
}

AssetWorker::Delivery AssetWorker::delivery() const {
  std::lock_guard lock(mutex_);
  return delivery_;
}

void AssetWorker::Post(Job job) {
  std::lock_guard life(lifecycle_);
  std::unique_lock lock(mutex_);
  if (!threaded_) {
    // After the thread's jobs, so completions keep the posting order.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    lock.unlock();
    auto completion = job();
    lock.lock();
    ready_.push_back(std::move(completion));
    return;
  }
  jobs_.push_back(std::move(job));
  lock.unlock();
  StartLocked();
  wake_.notify_one();
}

void AssetWorker::Shutdown() {
  std::lock_guard life(lifecycle_);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
    ready_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard lock(mutex_);
    ready_.clear();  // what the last job finished belongs to a run that is over
  }
  idle_.notify_all();
}

void AssetWorker::HandOverLocked() {
  for (auto& c : ready_) MainThreadDispatcher::Post(std::move(c));
  ready_.clear();
}

void AssetWorker::Drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (jobs_.empty() && !busy_); });
  HandOverLocked();
}

void AssetWorker::BeginFrame() {
  if (delivery() == Delivery::FrameLocked) return Drain();
  std::lock_guard lock(mutex_);
  HandOverLocked();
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
      if (!stop_) ready_.push_back(std::move(completion));
    }
    idle_.notify_all();
  }
}

}  // namespace lumen
