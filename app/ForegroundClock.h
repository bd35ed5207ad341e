#pragma once
#include <functional>

namespace mg {
class Platform;
class Runtime;
}  // namespace mg

namespace mg::app {

// The desktop program's device clock. Real time moves it, in frames and in the background
// alike: the loop hands each stretch of real time either to a frame (which moves the
// device clock by its length) or straight to the clock. Going to or coming back from the
// background hands over the time waited first, so that the game's pause hooks see the
// moment they happen at (a return after 13 s away is 13 s away, and a new session).
class ForegroundClock {
 public:
  using Seconds = std::function<double()>;  // a steady clock, in seconds

  ForegroundClock(Platform& platform, Seconds now);

  // Real time not yet handed to the device clock or to a frame.
  double sinceMark() const;
  // Hands that time over to the caller and starts a new stretch.
  double take();
  // Moves the device clock on by real time that no frame plays.
  void advance(double seconds);
  // The app goes to (true) or comes back from (false) the background.
  void setPaused(Runtime& runtime, bool paused);

  static Seconds steadySeconds();

 private:
  Platform& platform_;
  Seconds now_;
  double mark_;
};

}  // namespace mg::app
