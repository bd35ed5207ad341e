/*
 * Cuts real time into stretches with a single mark, so that time handed over by take() is not
 * counted again. sinceMark() only looks, while take() moves the mark.
 */
#include "app/ForegroundClock.h"

#include <chrono>

#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace mg::app {

ForegroundClock::ForegroundClock(Platform& platform, Seconds now)
    : platform_(platform), now_(std::move(now)), mark_(now_()) {}

double ForegroundClock::sinceMark() const { return now_() - mark_; }

double ForegroundClock::take() {
  // One reading both ends this stretch and starts the next, so no time is lost between them.
  const double now = now_();
  const double elapsed = now - mark_;
  mark_ = now;
  return elapsed;
}

void ForegroundClock::advance(double seconds) {
  if (seconds > 0) platform_.advanceClock(seconds);
}

void ForegroundClock::setPaused(Runtime& runtime, bool paused) {
  advance(take());
  runtime.pause(paused);
}

ForegroundClock::Seconds ForegroundClock::steadySeconds() {
  return [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
}

}  // namespace mg::app
