/*
 * Drives coroutines through slots that hold the root frame, the innermost waiting frame (leaf) and
 * the owner. Launch resumes a routine at once; when it suspends, the awaitable files a ticket
 * under frame, time, predicate or end-of-frame waits, and Tick or TickEndOfFrame later hands it to
 * Resume. Stopping a routine needs no search of those lists, because its leftover ticket carries
 * an old serial and fails Valid. BeginFrame has to set the frame number and times before Tick
 * compares waits with them.
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/log.h"

namespace lumen {
namespace {
RoutineScheduler& SchedulerOf(Routine::Handle h) { return *h.promise().scheduler; }
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) {
  auto& s = SchedulerOf(h);
  s.WaitTime(h, s.now(false) + seconds, false);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
  auto& s = SchedulerOf(h);
  s.WaitTime(h, s.now(true) + seconds, true);
}
void NextFrame::await_suspend(Routine::Handle h) { SchedulerOf(h).WaitFrame(h); }
void EndOfFrame::await_suspend(Routine::Handle h) { SchedulerOf(h).WaitEndOfFrame(h); }
void WaitUntil::await_suspend(Routine::Handle h) { SchedulerOf(h).WaitPredicate(h, std::move(predicate)); }

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

Coroutine RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  return Launch(std::move(routine), owner, false, {});
}

Coroutine RoutineScheduler::StartNamed(Routine routine, Behaviour* owner, std::string name) {
  return Launch(std::move(routine), owner, true, std::move(name));
}

Coroutine RoutineScheduler::Launch(Routine routine, Behaviour* owner, bool named, std::string name) {
  if (!routine) return {};
  const auto key = slots_.Allocate();
  const uint32_t index = key.index;
  Slot& s = slots_.At(index);
  s.root = routine.release();
  s.leaf = s.root;
  s.owner = owner;
  s.named = named;
  s.name = std::move(name);
  s.root.promise().scheduler = this;
  s.root.promise().slot = index;
  if (owner) {
    auto& mine = byOwner_[owner];
    s.ownerPos = static_cast<uint32_t>(mine.size());
    mine.push_back(index);
  }
  // Built before Resume, which may finish the routine and free its slot; a routine that never
  // waits therefore returns a handle that is already stale.
  Coroutine handle{this, index, key.serial};
  Resume({index, key.serial, frame_});
  return handle;
}

// Also moves the leaf to the frame that is waiting now, so Resume continues inside a nested
// routine, not at the root.
RoutineScheduler::Ticket RoutineScheduler::TicketOf(Routine::Handle h) {
  uint32_t slot = h.promise().slot;
  slots_.At(slot).leaf = h;
  return {slot, slots_.SerialAt(slot), frame_};
}

void RoutineScheduler::WaitTime(Routine::Handle h, double wakeAt, bool unscaled) {
  auto& heap = unscaled ? timedUnscaled_ : timed_;
  // A negative wait is raised to the current time; seq_ breaks ties, so equal wake times resume in
  // the order they began.
  heap.push_back({std::max(wakeAt, now(unscaled)), seq_++, TicketOf(h)});
  std::push_heap(heap.begin(), heap.end(), std::greater<>{});
}
void RoutineScheduler::WaitFrame(Routine::Handle h) { nextFrame_.push_back(TicketOf(h)); }
void RoutineScheduler::WaitEndOfFrame(Routine::Handle h) {
  // Waiting for the end of the frame from the end of the frame means the next one.
  (inEndOfFrame_ ? nextEndOfFrame_ : endOfFrame_).push_back(TicketOf(h));
}
void RoutineScheduler::WaitPredicate(Routine::Handle h, std::function<bool()> p) {
  predicates_.push_back({TicketOf(h), std::move(p)});
}

void RoutineScheduler::Resume(Ticket t) {
  if (!Valid(t)) return;
  Slot& s = slots_.At(t.slot);  // a fixed address, even if routines start while this one runs
  s.running = true;
  s.leaf.resume();
  s.running = false;
  // One resume may run on from a nested routine into its parents, so only the root tells whether
  // the whole routine is over.
  if (s.root.done() || s.stopRequested) {
    if (s.root.done() && s.root.promise().error) {
      try {
        std::rethrow_exception(s.root.promise().error);
      } catch (const std::exception& e) {
        Log::Error("routine stopped by an error: {}", e.what());
      } catch (...) {
        Log::Error("routine stopped by an unknown error");
      }
    }
    Finish(t.slot);
  }
}

void RoutineScheduler::Finish(uint32_t index) {
  if (slots_.SerialAt(index) == 0) return;
  Slot& s = slots_.At(index);
  Routine::Handle root = s.root;  // not const: some libraries' destroy() is not a const member
  Behaviour* owner = s.owner;
  const uint32_t ownerPos = s.ownerPos;
  // Freed before the frame is destroyed, so a local's destructor that stops this same routine
  // finds a stale handle and does nothing.
  slots_.Free(index);
  if (owner) {
    auto it = byOwner_.find(owner);
    if (it != byOwner_.end()) {
      auto& v = it->second;
      const uint32_t pos = ownerPos;
      // Fills the gap with the last entry: for slots 4, 7, 9 with 4 finishing at position 0, the
      // list becomes 9, 7 and slot 9's ownerPos becomes 0.
      v[pos] = v.back();
      slots_.At(v[pos]).ownerPos = pos;
      v.pop_back();
      if (v.empty()) byOwner_.erase(it);
    }
  }
  // Last: destroying the frame runs destructors of its locals, which may call back into us.
  if (root) root.destroy();
}

void RoutineScheduler::Stop(Coroutine c) {
  if (c.scheduler != this || !Valid({c.index, c.generation, 0})) return;
  Slot& s = slots_.At(c.index);
  if (s.running)
    s.stopRequested = true;  // ended when it next suspends
  else
    Finish(c.index);
}

template <class Pick>
void RoutineScheduler::StopOwned(const Behaviour* owner, Pick pick) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // Handles are collected first because Stop can shrink or erase the owner's list, which would
  // break a loop over it.
  std::vector<Coroutine> chosen;
  for (uint32_t index : it->second)
    if (pick(slots_.At(index))) chosen.push_back({this, index, slots_.SerialAt(index)});
  for (Coroutine c : chosen) Stop(c);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  StopOwned(owner, [](const Slot& s) { return !s.named; });
}

void RoutineScheduler::StopNamed(const Behaviour* owner, std::string_view name) {
  StopOwned(owner, [name](const Slot& s) { return s.named && !s.stopRequested && (name.empty() || s.name == name); });
}

void RoutineScheduler::StopOwner(const Behaviour* owner) {
  StopOwned(owner, [](const Slot&) { return true; });
}

bool RoutineScheduler::HasNamed(const Behaviour* owner, std::string_view name) const {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return false;
  for (uint32_t index : it->second) {
    const Slot& s = slots_.At(index);
    if (s.named && !s.stopRequested && (name.empty() || s.name == name)) return true;
  }
  return false;
}

void RoutineScheduler::StopEverything() {
  for (uint32_t i = 1; i < slots_.end(); ++i)
    if (slots_.SerialAt(i) != 0) Stop({this, i, slots_.SerialAt(i)});
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
  return c.scheduler == this && Valid({c.index, c.generation, 0});
}

void RoutineScheduler::Tick() {
  // Swapped out because resumed routines push onto nextFrame_. A wait begun in frame 10 is put
  // back by a Tick in frame 10 and resumes in frame 11.
  std::vector<Ticket> frame;
  frame.swap(nextFrame_);
  for (Ticket t : frame) {
    if (t.frame < frame_)
      Resume(t);
    else
      nextFrame_.push_back(t);
  }

  // With the clock at 0.4999996 and a wake time of 0.5, the added 1e-6 gives 0.5000006, so the
  // wait ends in this frame.
  for (auto* heap : {&timed_, &timedUnscaled_}) {
    // Frame times are sums of float steps; a wait of a whole number of frames must end on time.
    double now = (heap == &timed_ ? now_ : unscaledNow_) + 1e-6;
    // Due tickets are gathered before any is resumed, so new waits cannot disturb the popping.
    // Waits begun in this frame are set aside until the loop ends; pushed back inside it, they
    // would be popped again forever.
    std::vector<Ticket> due;
    std::vector<Timed> tooEarly;
    while (!heap->empty() && heap->front().wakeAt <= now) {
      std::pop_heap(heap->begin(), heap->end(), std::greater<>{});
      Timed t = heap->back();
      heap->pop_back();
      if (t.ticket.frame < frame_)
        due.push_back(t.ticket);
      else
        tooEarly.push_back(t);
    }
    for (const Timed& t : tooEarly) {
      heap->push_back(t);
      std::push_heap(heap->begin(), heap->end(), std::greater<>{});
    }
    for (Ticket t : due) Resume(t);
  }

  if (!predicates_.empty()) {
    std::vector<Predicate> waiting;
    waiting.swap(predicates_);
    for (auto& p : waiting) {
      // A stopped routine's predicate is dropped untested, as it may refer to locals of a
      // destroyed frame.
      if (!Valid(p.ticket)) continue;
      if (p.predicate())
        Resume(p.ticket);
      else
        predicates_.push_back(std::move(p));
    }
  }
}

void RoutineScheduler::TickEndOfFrame() {
  inEndOfFrame_ = true;
  std::vector<Ticket> now;
  now.swap(endOfFrame_);
  for (Ticket t : now) Resume(t);
  inEndOfFrame_ = false;
  endOfFrame_.swap(nextEndOfFrame_);
}

}  // namespace lumen
