#pragma once
// The simulated services' "network": a worker thread that runs each request's answer once its
// latency has passed on the engine's unscaled clock. Answers hand their results to the main
// thread through MainThreadDispatcher::Post, as real SDK callbacks do.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"

namespace lumen {

/// Owned by the engine (one per engine, added on first use). At the end of every frame the main
/// thread hands the frame's unscaled time over and waits until the worker has run every answer
/// that became due, so a run is repeatable: an answer due in frame N reaches game code at the
/// start of frame N+1.
class ServiceNetwork : public EngineSystem {
 public:
  ServiceNetwork();
  ~ServiceNetwork() override;


  /// Runs `work` on the network thread `latency` seconds (unscaled) from now; negative counts
  /// as 0. Work due at the same time runs in the order sent. Main thread only.
  void Send(double latency, std::function<void()> work);
  /// Requests sent and not yet answered.
  size_t InFlight() const;

  /// Publishes `now` to the worker and returns once everything due by then has run.
  void Advance(double now);
  void OnFrameEnd() override;

 private:
  // The running engine's network, created on first use. Main thread only.
  friend class Instance<ServiceNetwork>;
  static ServiceNetwork* FindInstance(bool create);
  struct Job {
    double due;
    uint64_t seq;
    std::function<void()> work;
  };
  void Run();
  /// Runs every job due by now_ (the lock held on entry and exit); false once stopping.
  bool RunDue(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<Job> jobs_;
  double now_ = 0;
  uint64_t seq_ = 0;
  uint64_t published_ = 0, handled_ = 0;  // Advance generations
  bool stop_ = false;
  std::thread thread_;
};

/// A liveness token: closures running later capture a Watch and skip their work once the
/// service that sent them is gone.
class AliveToken {
 public:
  using Watch = std::weak_ptr<void>;
  Watch watch() const { return alive_; }
  static bool Alive(const Watch& w) { return !w.expired(); }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lumen
