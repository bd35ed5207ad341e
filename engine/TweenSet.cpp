/*
 * Steps timed callbacks against the runtime's clock. Adding a tween appends an entry and
 * cancelling only marks one over; advance() then hands the entries that are due their progress and
 * erases those that are over. An entry holds its target by id, looked up again at each step, so a
 * tween whose target is gone is dropped.
 */
#include "engine/TweenSet.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace mg {

uint64_t TweenSet::add(const Component& target, double delay, double duration, Apply apply, Done done) {
  tweens_.push_back({++lastId_, target.id(), runtime_.time() + std::max(0.0, delay), std::max(0.0, duration),
                     std::move(apply), std::move(done)});
  return lastId_;
}

// The entry is marked, not erased, since a callback may cancel while advance() walks the vector by
// index. An unknown id does nothing.
void TweenSet::cancel(uint64_t tween) {
  for (auto& t : tweens_)
    if (t.id == tween) t.over = true;
}

void TweenSet::cancelFor(const Component& target) {
  for (auto& t : tweens_)
    if (t.target == target.id()) t.over = true;
}

bool TweenSet::isRunning(uint64_t tween) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == tween && !t.over; });
}

// The period is raised to at least the duration and the delay cut back, so that the step ends
// inside its period: duration 0.5, period 2 and delay 1.8 give a delay of 1.5.
uint64_t TweenSet::addLooping(const Component& target, double delay, double duration, double period, Apply apply) {
  Tween t{++lastId_, target.id(), runtime_.time(), std::max(0.0, duration), std::move(apply), {}};
  t.period = std::max(period, t.duration);
  t.delay = std::clamp(delay, 0.0, t.period - t.duration);
  tweens_.push_back(std::move(t));
  return lastId_;
}

size_t TweenSet::endingCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.over && t.period <= 0; }));
}

size_t TweenSet::count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.over; }));
}

void TweenSet::advance() {
  const double now = runtime_.time();
  ++advancing_;
  // Tweens started by a completion callback wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    if (tweens_[i].over) continue;
    const Component* target = runtime_.componentById(tweens_[i].target);
    if (!target || target->object().destroyed()) {
      tweens_[i].over = true;
      continue;
    }
    if (now + Runtime::kEpsilon < tweens_[i].start) continue;
    if (tweens_[i].period > 0) {
      advanceLooping(tweens_[i], now);
      continue;
    }
    const double elapsed = now - tweens_[i].start;
    // A zero duration finishes at its first due step, which also keeps it out of the division
    // below.
    const bool finished = tweens_[i].duration <= 0 || elapsed + Runtime::kEpsilon >= tweens_[i].duration;
    const float progress = finished ? 1.0f : static_cast<float>(elapsed / tweens_[i].duration);
    if (tweens_[i].apply) tweens_[i].apply(progress);
    if (!finished) continue;
    // Marked before the callback runs, so that isRunning() is already false inside it and a nested
    // advance() skips this entry.
    tweens_[i].over = true;
    Done done = std::move(tweens_[i].done);  // the vector may grow while it runs
    if (done) done();
  }
  // Only the outermost call erases; a nested one would shift entries under the outer loop's index.
  if (--advancing_ == 0) std::erase_if(tweens_, [](const Tween& t) { return t.over; });
}

// With period 2, delay 0.5 and duration 1, a time 3 s after the start lies 1 s into its period and
// 0.5 s past the delay, so apply gets 0.5.
void TweenSet::advanceLooping(Tween& t, double now) {
  if (t.period <= 0 || !t.apply) return;
  // Where in its period the step stands; a hair before a period's end counts as its end.
  double at = std::fmod(now - t.start, t.period);
  if (t.period - at <= Runtime::kEpsilon) at = t.period;
  const double into = at - t.delay;
  if (into + Runtime::kEpsilon < 0) return;  // not yet in this period: the steps before it hold
  const bool atEnd = t.duration <= 0 || into + Runtime::kEpsilon >= t.duration;
  t.apply(atEnd ? 1.0f : static_cast<float>(into / t.duration));
}

}  // namespace mg
