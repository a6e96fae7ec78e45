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
  if (!routine) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.root = routine.release();
  s.leaf = s.root;
  s.owner = owner;
  s.live = true;
  s.running = false;
  s.stopRequested = false;
  s.root.promise().scheduler = this;
  s.root.promise().slot = index;
  ++live_;
  if (owner) byOwner_[owner].push_back(index);
  Coroutine handle{this, index, s.generation};
  Resume({index, s.generation, frame_});
  return handle;
}

RoutineScheduler::Ticket RoutineScheduler::TicketOf(Routine::Handle h) {
  uint32_t slot = h.promise().slot;
  slots_[slot].leaf = h;
  return {slot, slots_[slot].generation, frame_};
}

void RoutineScheduler::WaitTime(Routine::Handle h, double wakeAt, bool unscaled) {
  auto& heap = unscaled ? timedUnscaled_ : timed_;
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
  Slot& s = slots_[t.slot];
  s.running = true;
  s.leaf.resume();
  Slot& after = slots_[t.slot];  // slots_ may have grown while the routine ran
  after.running = false;
  if (after.root.done() || after.stopRequested) {
    if (after.root.done() && after.root.promise().error) {
      try {
        std::rethrow_exception(after.root.promise().error);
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
  Slot& s = slots_[index];
  if (!s.live) return;
  Routine::Handle root = s.root;
  Behaviour* owner = s.owner;
  s.root = {};
  s.leaf = {};
  s.owner = nullptr;
  s.live = false;
  ++s.generation;
  --live_;
  free_.push_back(index);
  if (owner) {
    auto it = byOwner_.find(owner);
    if (it != byOwner_.end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), index), v.end());
      if (v.empty()) byOwner_.erase(it);
    }
  }
  // Last: destroying the frame runs destructors of its locals, which may call back into us.
  if (root) root.destroy();
}

void RoutineScheduler::Stop(Coroutine c) {
  if (c.scheduler != this || !Valid({c.index, c.generation, 0})) return;
  Slot& s = slots_[c.index];
  if (s.running)
    s.stopRequested = true;  // ended when it next suspends
  else
    Finish(c.index);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  std::vector<uint32_t> slots = it->second;
  for (uint32_t index : slots) Stop({this, index, slots_[index].generation});
}

void RoutineScheduler::StopEverything() {
  for (uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].live) Stop({this, i, slots_[i].generation});
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
  return c.scheduler == this && Valid({c.index, c.generation, 0});
}

void RoutineScheduler::Tick() {
  std::vector<Ticket> frame;
  frame.swap(nextFrame_);
  for (Ticket t : frame) {
    if (t.frame < frame_)
      Resume(t);
    else
      nextFrame_.push_back(t);
  }

  for (auto* heap : {&timed_, &timedUnscaled_}) {
    double now = heap == &timed_ ? now_ : unscaledNow_;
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
