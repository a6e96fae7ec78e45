#pragma once
// Timed routines: C++20 coroutines driven by a RoutineScheduler, one frame at a time.
//
//   Routine Blink(Image* img) {
//     co_await WaitForSeconds(0.5f);
//     co_await NextFrame{};
//     co_await OtherRoutine();      // nested: resumes when the inner routine ends
//   }
//   behaviour->StartCoroutine(Blink(img));
//
// A routine runs synchronously until its first wait. An exception escaping it is logged and
// ends it (and the routines awaiting it). A stopped routine never resumes; its frame is
// destroyed (running local destructors) at once, or when it next suspends if it is running.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/core/slot_table.h"

namespace lumen {

class RoutineScheduler;
class Behaviour;

/// Identifies a started routine; stale once it ended.
struct Coroutine {
  RoutineScheduler* scheduler = nullptr;
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return scheduler != nullptr; }
  bool operator==(const Coroutine&) const = default;
};

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;  // the top-level routine this frame belongs to
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& p = handle_.promise();
    p.scheduler = parent.promise().scheduler;
    p.slot = parent.promise().slot;
    p.continuation = parent;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  Handle handle_;
};

/// Waits `seconds` of game time (scaled). Resumes in the frame's routine step.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled time (ignores the time scale).
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the end of this frame (after LateUpdate).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until `predicate` is true, testing it now and then once per frame. Pass a named
/// predicate: g++ 12 destroys a capturing lambda written inside `co_await` twice.
///   auto loaded = [op] { return op->isDone(); };
///   co_await WaitUntil(loaded);
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_pointer_v<std::decay_t<F>>,
                  "name the predicate before co_await WaitUntil(predicate): a temporary lambda there is "
                  "destroyed twice by g++ 12");
  }
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Runs routines for their owners. The engine has two: one for component routines and a second
/// for routines that must outlive any one object (Timing).
class RoutineScheduler {
 public:
  explicit RoutineScheduler(std::string name) : name_(std::move(name)) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts `routine` for `owner` (may be null) and runs it to its first wait.
  Coroutine Start(Routine routine, Behaviour* owner);
  /// Starts a named delayed call of `owner`: a routine that outlives the object's deactivation
  /// and StopAll, ended by StopNamed, by its own end or with its owner (StopOwner).
  Coroutine StartNamed(Routine routine, Behaviour* owner, std::string name);
  /// Ends one routine; a stale handle is ignored.
  void Stop(Coroutine c);
  /// Ends every routine of `owner` except its named delayed calls.
  void StopAll(const Behaviour* owner);
  /// Ends `owner`'s named delayed calls called `name` (all of them when `name` is empty).
  void StopNamed(const Behaviour* owner, std::string_view name = {});
  bool HasNamed(const Behaviour* owner, std::string_view name = {}) const;
  /// Ends everything `owner` started: routines and named delayed calls.
  void StopOwner(const Behaviour* owner);
  void StopEverything();
  bool IsRunning(Coroutine c) const;

  /// Called at the start of every frame with the frame number and the frame's times.
  void BeginFrame(int64_t frame, double time, double unscaledTime) {
    frame_ = frame;
    now_ = time;
    unscaledNow_ = unscaledTime;
  }
  /// The frame's routine step: resumes routines whose time or frame has come. A wait begun in
  /// this frame (even of 0 s) ends in a later frame.
  void Tick();
  /// Resumes routines waiting for the end of this frame.
  void TickEndOfFrame();
  size_t Count() const { return slots_.size(); }

  // Used by the awaitables.
  void WaitTime(Routine::Handle h, double wakeAt, bool unscaled);
  void WaitFrame(Routine::Handle h);
  void WaitEndOfFrame(Routine::Handle h);
  void WaitPredicate(Routine::Handle h, std::function<bool()> p);
  double now(bool unscaled) const { return unscaled ? unscaledNow_ : now_; }

 private:
  struct Slot {
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // where to resume
    Behaviour* owner = nullptr;
    uint32_t ownerPos = 0;  // index in byOwner_[owner], for constant-time removal
    std::string name;       // named delayed calls only
    bool named = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct Ticket {
    uint32_t slot;
    uint32_t generation;
    int64_t frame;  // frame in which the wait began: it never ends in that same frame
  };
  struct Timed {
    double wakeAt;
    uint64_t seq;
    Ticket ticket;
    bool operator>(const Timed& o) const { return wakeAt != o.wakeAt ? wakeAt > o.wakeAt : seq > o.seq; }
  };
  struct Predicate {
    Ticket ticket;
    std::function<bool()> predicate;
  };

  Ticket TicketOf(Routine::Handle h);
  void Resume(Ticket t);
  void Finish(uint32_t slot);
  Coroutine Launch(Routine routine, Behaviour* owner, bool named, std::string name);
  template <class Pick>
  void StopOwned(const Behaviour* owner, Pick pick);
  bool Valid(Ticket t) const { return slots_.Holds({t.slot, t.generation}); }

  std::string name_;
  SlotTable<Slot> slots_;
  uint64_t seq_ = 0;
  std::vector<Timed> timed_, timedUnscaled_;  // min-heaps
  std::vector<Ticket> nextFrame_, endOfFrame_, nextEndOfFrame_;
  std::vector<Predicate> predicates_;
  std::unordered_map<const Behaviour*, std::vector<uint32_t>> byOwner_;
  double now_ = 0, unscaledNow_ = 0;
  int64_t frame_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace lumen
