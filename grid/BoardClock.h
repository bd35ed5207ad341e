#pragma once
#include <string>

#include "engine/Component.h"

namespace mg {

class Label;

// The play time of the board on screen, in the runtime's virtual time: from the moment
// the board first takes a tap to the tap that wins it. It stands still while another
// window covers the grid screen (a popup, the level picker, the explaining card) and
// while the app is in the background. It looks at the screen at the end of every frame,
// after the frame's taps, delayed calls, sequences and tweens, so a window that opens or
// closes in a frame is counted from that frame's time exactly.
//
// While it runs, a call is due at each whole second: it refreshes the shown time, and it
// keeps something due for the desktop loop, which would otherwise sleep between taps and
// hand the time slept to the device clock instead of to a frame.
class BoardClock : public Component {
 public:
  Label* label = nullptr;  // the time as it runs; nullptr when the screen shows none

  // A new board: nothing measured, the clock stands.
  void Reset();
  // The board takes taps: the clock runs from now. Only the first call per board counts.
  void Start();
  // The board is won: the clock stands for good; returns the seconds it ran.
  double Stop();
  bool started() const { return started_; }
  bool stopped() const { return stopped_; }
  // Seconds counted so far.
  double seconds();

  // "m:ss", as the clock shows while it runs.
  static std::string runningText(double seconds);

  void Tick();
  void onFrame() override;
  void onPause(bool paused) override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "BoardClock"; }

 private:
  // Adds the time since the last look when the clock was running then, and decides
  // whether it runs from now on.
  void look();
  bool covered() const;
  void show();
  Sequence lookAtEndOfFrame();
  void scheduleTick();
  double counted_ = 0;
  double lookedAt_ = 0;
  bool running_ = false;
  bool started_ = false;
  bool stopped_ = false;
  bool paused_ = false;
  long long shownSecond_ = -1;
};

}  // namespace mg
