// How a tween's time turns into values and notices: delay, start, loops, yoyo, completion, and
// the timeline of sequences, which drives its children forwards and backwards.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace lumen {

using tween_detail::SequenceItem;
using tween_detail::TweenData;

namespace {
// Float frame times summed in double land a hair off exact multiples; this much counts as "at".
constexpr double kEpsilon = 1e-6;
// A very short looping sequence could turn thousands of times in one frame; past this many
// turns the step skips to the last play it reaches.
constexpr int kMaxTurnsPerMove = 256;

struct Place {
  int64_t play;  // which play (loop) 0-based
  double x;      // seconds into that play
};

// Where play time `t` falls. A time on a boundary (within kEpsilon) belongs to the play that
// ends there, so a finished play shows its end value; the sequence timeline counts the same way.
Place Locate(double t, double length, int32_t loops) {
  if (!(length > 0)) return {std::max<int64_t>(0, loops - 1), 0};
  if (t <= 0) return {0, 0};
  if (loops >= 0 && t >= length * loops - kEpsilon) return {loops - 1, length};
  const int64_t play = std::max<int64_t>(0, static_cast<int64_t>(std::ceil((t - kEpsilon) / length)) - 1);
  return {play, std::clamp(t - static_cast<double>(play) * length, 0.0, length)};
}

bool IsCallback(const SequenceItem& item) {
  return item.kind == SequenceItem::Kind::Callback || item.kind == SequenceItem::Kind::InsertCallback;
}
}  // namespace

double TweenData::playLength() const {
  if (endless()) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

bool TweenSystem::Start(TweenRef r) {
  TweenData& d = Slot(r.index);
  d.started = true;
  if (d.isSequence) {
    Layout(r);
    d.fresh = true;
  } else {
    d.channel->Begin(d.relative);
    if (d.speedBased) {
      d.speedBased = false;
      const float speed = d.duration, distance = d.channel->Distance();
      if (distance < 0) {
        Log::Error("tween{}: this kind of tween cannot be speed-based; its value {} is taken as seconds",
                   Describe(r), speed);
      } else if (!(speed > 0)) {
        Log::Error("tween{}: speed {} is not above 0, so the tween ends at once", Describe(r), speed);
        d.duration = 0;
      } else {
        d.duration = distance / speed;
      }
    }
  }
  Fire(r, &TweenData::onStart);
  return Alive(r);
}

void TweenSystem::RenderValue(TweenData& d, double playTime) {
  Place p = Locate(playTime, d.duration, d.loops);
  double frac = d.duration > 0 ? p.x / d.duration : 1.0;
  // A yoyo play runs the forward play backwards in time, ease included.
  if (d.loopType == LoopType::Yoyo && (p.play & 1)) frac = 1 - frac;
  d.channel->Apply(Evaluate(d.ease, static_cast<float>(frac), d.overshoot, d.period));
}

bool TweenSystem::MoveTo(TweenRef r, double position) {
  TweenData* d = Resolve(r);
  if (!d) return false;
  const double oldT = d->position - d->delay;
  d->position = position;
  double t = position - d->delay;
  if (t < 0) {
    // Only a sequence playing backwards takes a started tween back into its delay.
    if (d->started && oldT > 0) {
      if (d->isSequence) PlaySequence(r, oldT, 0);
      else RenderValue(*d, 0);
      if (!Alive(r)) return false;
      d->completeFired = false;
      Fire(r, &TweenData::onUpdate);
    }
    return Alive(r);
  }
  if (!d->started && !Start(r)) return false;
  const double total = d->playLength();
  const bool ends = t + kEpsilon >= total;
  if (ends) t = total;
  if (d->isSequence) PlaySequence(r, std::max(oldT, 0.0), t);
  else RenderValue(*d, t);
  if (!Alive(r)) return false;
  Fire(r, &TweenData::onUpdate);
  if (!Alive(r)) return false;
  if (!ends) {
    d->completeFired = false;
    return true;
  }
  if (!d->completeFired) {
    d->completeFired = true;
    Fire(r, &TweenData::onComplete);
    if (!Alive(r)) return false;
  }
  if (d->parent.serial != 0) return true;  // a sequence's child stays until its sequence ends
  End(r, true);
  return false;
}

void TweenSystem::CompleteNow(TweenRef r) {
  TweenData* d = Resolve(r);
  if (!d) return;
  if (TargetGone(*d)) {
    End(r, false);
    return;
  }
  if (!d->started) {
    d->position = std::max(d->position, static_cast<double>(d->delay));
    if (!Start(r)) return;
  }
  if (!d->endless()) {
    MoveTo(r, d->delay + d->playLength());  // plays through to the end, which ends the tween
    return;
  }
  // Endless: the end of the play it is in.
  if (d->duration > 0) {
    const Place p = Locate(d->position - d->delay, d->duration, d->loops);
    if (!MoveTo(r, d->delay + static_cast<double>(p.play + 1) * d->duration)) return;
  }
  if (!d->completeFired) {
    d->completeFired = true;
    Fire(r, &TweenData::onComplete);
  }
  End(r, true);
}

void TweenSystem::Settle(TweenRef r, bool atEnd) {
  TweenData* d = Resolve(r);
  if (!d || !d->started) return;
  if (TargetGone(*d)) {
    End(r, false);
    return;
  }
  if (d->isSequence) {
    const size_t n = d->timeline.size();
    for (size_t k = 0; k < n; ++k) {
      const SequenceItem& item = d->items[d->timeline[atEnd ? k : n - 1 - k]];
      if (!IsCallback(item) && item.child.serial != 0) Settle(item.child, atEnd);
    }
    d->fresh = !atEnd;
  } else {
    RenderValue(*d, atEnd ? d->playLength() : 0);
  }
  d->position = atEnd ? d->span() : 0;
  d->completeFired = atEnd;
}

void TweenSystem::PlaySequence(TweenRef r, double from, double to) {
  TweenData* d = Resolve(r);
  const double len = d->duration;
  if (!(len > 0)) {
    // An instant timeline: everything in it happens once, when it starts.
    if (d->fresh) {
      d->fresh = false;
      DriveItems(r, -1, 0);
    }
    return;
  }
  const bool yoyo = d->loopType == LoopType::Yoyo;
  // Play time to timeline position: mirrored on yoyo plays, then through the sequence's ease.
  auto timelineAt = [&](int64_t play, double x) {
    x = std::clamp(x, 0.0, len);
    if (yoyo && (play & 1)) x = len - x;
    if (d->ease != Ease::Linear)
      x = std::clamp(len * Evaluate(d->ease, static_cast<float>(x / len), d->overshoot, d->period), 0.0, len);
    return x;
  };
  auto settleChildren = [&](bool atEnd) {
    const size_t n = d->timeline.size();
    for (size_t k = 0; k < n && Alive(r); ++k) {
      const SequenceItem& item = d->items[d->timeline[atEnd ? k : n - 1 - k]];
      if (!IsCallback(item) && item.child.serial != 0) Settle(item.child, atEnd);
    }
  };
  const int64_t lastPlay = d->endless() ? std::numeric_limits<int64_t>::max() : d->loops - 1;
  int turns = 0;
  if (to >= from) {
    double t = from;
    int64_t play = std::max<int64_t>(0, static_cast<int64_t>(std::ceil((t - kEpsilon) / len)) - 1);
    while (Alive(r)) {
      const double playEnd = static_cast<double>(play + 1) * len;
      if (t >= playEnd - kEpsilon) {
        if (t >= to - kEpsilon || play >= lastPlay) break;
        if (++turns > kMaxTurnsPerMove) {
          // Skip to the play before the one `to` is in, with the children where that play ends.
          const int64_t skipTo = static_cast<int64_t>(std::ceil((to - kEpsilon) / len)) - 2;
          if (skipTo > play) {
            play = skipTo;
            settleChildren(timelineAt(play, len) > 0);
            t = static_cast<double>(play + 1) * len;
          }
        }
        ++play;
        if (!yoyo) {
          settleChildren(false);
          d->fresh = true;
        }
        continue;
      }
      const double segmentEnd = std::min(to, playEnd);
      const double a = d->fresh ? -1.0 : timelineAt(play, t - static_cast<double>(play) * len);
      d->fresh = false;
      DriveItems(r, a, timelineAt(play, segmentEnd - static_cast<double>(play) * len));
      t = segmentEnd;
      if (t >= to) break;
    }
  } else {
    // Backwards: only a parent sequence's yoyo plays a nested sequence this way.
    double t = from;
    int64_t play = std::min(lastPlay, static_cast<int64_t>(std::floor((t + kEpsilon) / len)));
    while (Alive(r)) {
      const double playStart = static_cast<double>(play) * len;
      if (t <= playStart + kEpsilon) {
        if (t <= to + kEpsilon || play == 0) break;
        if (++turns > kMaxTurnsPerMove) {
          const int64_t skipTo = static_cast<int64_t>(std::floor((to + kEpsilon) / len)) + 1;
          if (skipTo < play) {
            play = skipTo;
            settleChildren(timelineAt(play, 0) > 0);
            t = static_cast<double>(play) * len;
          }
        }
        --play;
        if (!yoyo) settleChildren(true);
        continue;
      }
      const double segmentStart = std::max(to, playStart);
      DriveItems(r, timelineAt(play, t - playStart), timelineAt(play, segmentStart - playStart));
      t = segmentStart;
      if (t <= to) break;
    }
  }
}

void TweenSystem::DriveItems(TweenRef r, double from, double to) {
  // Forwards the items go in start order, so a tween that follows another on the same value
  // reads its start after the first one finished; backwards in reverse.
  const bool forward = to >= from;
  const size_t n = Slot(r.index).timeline.size();
  for (size_t k = 0; k < n; ++k) {
    TweenData* d = Resolve(r);
    if (!d) return;
    const SequenceItem& item = d->items[d->timeline[forward ? k : n - 1 - k]];
    if (IsCallback(item)) {
      const double c = item.start;
      if (forward ? (from < c && c <= to) : (to <= c && c < from)) {
        if (item.callback) item.callback();
      }
      continue;
    }
    TweenData* child = Resolve(item.child);
    if (!child) continue;
    if (TargetGone(*child)) {
      End(item.child, false);
      continue;
    }
    const double s = item.start, e = item.start + item.span;
    if (forward ? (to >= s && from < e) : (to < e && from > s)) MoveTo(item.child, std::clamp(to - s, 0.0, item.span));
  }
}

void TweenSystem::Layout(TweenRef r) {
  using Kind = SequenceItem::Kind;
  TweenData* d = Resolve(r);
  if (!d) return;
  double length = 0, lastStart = 0;
  for (size_t k = 0; k < d->items.size(); ++k) {
    SequenceItem& item = d->items[k];
    double span = 0;
    if (TweenData* c = IsCallback(item) ? nullptr : Resolve(item.child)) {
      if (c->endless()) {
        Log::Error("sequence{}: a tween inside a sequence cannot loop endlessly; it plays once", Describe(r));
        c->loops = 1;
      }
      if (c->speedBased) {
        Log::Error("sequence{}: a tween inside a sequence cannot be speed-based; its value {} is taken as seconds",
                   Describe(r), c->duration);
        c->speedBased = false;
      }
      if (c->isSequence) Layout(item.child);
      span = c->span();
    }
    switch (item.kind) {
      case Kind::Append:
      case Kind::Callback: item.start = length; break;
      case Kind::Join: item.start = lastStart; break;
      case Kind::Insert:
      case Kind::InsertCallback: item.start = std::max(0.0f, item.time); break;
      case Kind::Interval:
        item.start = length;
        span = std::max(0.0f, item.time);
        break;
      case Kind::Prepend:
        for (size_t j = 0; j < k; ++j) d->items[j].start += span;
        length += span;
        item.start = 0;
        break;
    }
    item.span = span;
    lastStart = item.start;
    length = std::max(length, item.start + span);
  }
  d->duration = static_cast<float>(length);
  d->timeline.resize(d->items.size());
  for (size_t k = 0; k < d->timeline.size(); ++k) d->timeline[k] = static_cast<uint32_t>(k);
  std::stable_sort(d->timeline.begin(), d->timeline.end(),
                   [d](uint32_t a, uint32_t b) { return d->items[a].start < d->items[b].start; });
}

}  // namespace lumen
