#pragma once
// One background thread for slow asset work (file reads, SVG rasterising). Each job's result is
// handed back to the main thread through the MainThreadDispatcher, where `done` runs. The engine
// stops the shared worker when it is destroyed, so no job runs while the program's statics die;
// the next job posted starts the thread again (a later engine, tests).
//
// Completions are handed over at the start of a frame, in the order the jobs were posted. In the
// frame-locked delivery (the default: headless runs and tests) that frame waits for every job
// posted before it, so a result arrives exactly one frame after its request whatever the machine's
// load; in a window the frame takes only what is ready and never waits.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/instance.h"

namespace lumen {

class AssetWorker {
 public:
  enum class Delivery { FrameLocked, WhenReady };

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
  /// Blocks until every queued job has run, then hands their completions over (tests, start-up).
  void Drain();
  /// The engine's frame start: hands finished completions over, after waiting for every job
  /// when the delivery is frame-locked.
  void BeginFrame();
  void SetDelivery(Delivery d);
  Delivery delivery() const;
  /// Without a thread every job runs inside Run, on the caller's thread; its completion still
  /// arrives at the next frame start. Takes effect for jobs posted afterwards. A build without
  /// threads is never threaded.
  void SetThreaded(bool threaded);
  bool threaded() const;
  /// Drops the jobs not yet started, waits for the one running and joins the thread; their
  /// completions are never delivered. Safe to call twice; a later Run starts a fresh thread.
  void Shutdown();
  /// Shuts the shared worker down if it was ever started (the engine's teardown).
  static void ShutdownShared();
  /// BeginFrame on the shared worker if it was ever started.
  static void BeginFrameShared();

 private:
  // The shared worker, made on first use.
  friend class Instance<AssetWorker>;
  static AssetWorker* FindInstance(bool create);
  using Job = std::function<std::function<void()>()>;
  void Post(Job job);
  void Loop();
  void StartLocked();
  void HandOverLocked();
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::vector<std::function<void()>> ready_;  // completions in posting order, not yet handed over
  bool busy_ = false, stop_ = false;
  bool threaded_;
  Delivery delivery_ = Delivery::FrameLocked;
  std::thread thread_;
  std::mutex lifecycle_;  // serialises Shutdown against a restart from Post
};

}  // namespace lumen
