#pragma once
// One background thread for slow asset work (file reads, SVG rasterising). Each job's result is
// handed back to the main thread through the MainThreadDispatcher, where `done` runs. The engine
// stops the shared worker when it is destroyed, so no job runs while the program's statics die;
// the next job posted starts the thread again (a later engine, tests).
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/instance.h"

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
  /// Drops the jobs not yet started, waits for the one running and joins the thread; their
  /// completions are never delivered. Safe to call twice; a later Run starts a fresh thread.
  void Shutdown();
  /// Shuts the shared worker down if it was ever started (the engine's teardown).
  static void ShutdownShared();

 private:
  // The shared worker, made on first use.
  friend class Instance<AssetWorker>;
  static AssetWorker* FindInstance(bool create);
  using Job = std::function<std::function<void()>()>;
  void Post(Job job);
  void Loop();
  void StartLocked();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stop_ = false;
  std::thread thread_;
  std::mutex lifecycle_;  // serialises Shutdown against a restart from Post
};

}  // namespace lumen
