#pragma once

namespace mg {

// The coin wallet pays for rewarded videos only while no window that gives its own
// reward for a video (the level picker, the error popup) is open. Those windows call
// update() when they open and close; the wallet follows the windows open, whatever the
// order in which they close.
class WalletPause {
 public:
  static void update();
};

}  // namespace mg
