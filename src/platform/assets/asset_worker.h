#pragma once
// One background thread for slow asset work (file reads, SVG rasterising). Each job's result is
// handed back to the main thread through the MainThreadDispatcher, where `done` runs.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace lumen {

class AssetWorker {
 public:
  AssetWorker();
  ~AssetWorker();
  AssetWorker(const AssetWorker&) = delete;
  AssetWorker& operator=(const AssetWorker&) = delete;

  /// Runs `work` on the worker; then `done(result)` on the main thread at the start of a frame.
  template <class R>
  void Run(std::function<R()> work, std::function<void(R&)> done) {
    Post([work = std::move(work), done = std::move(done)]() mutable {
      auto result = std::make_shared<R>(work());
      return std::function<void()>([result, done = std::move(done)] { done(*result); });
    });
  }
  /// Blocks until every queued job has run and handed its completion over (tests, shutdown).
  void Drain();
  static AssetWorker& Shared();

 private:
  using Job = std::function<std::function<void()>()>;
  void Post(Job job);
  void Loop();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stop_ = false;
  std::thread thread_;
};

}  // namespace lumen
