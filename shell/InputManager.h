#pragma once
#include "engine/SceneObject.h"
#include "engine/Sequence.h"
#include "engine/Singleton.h"

namespace mg {

// The one touch gate of the game: the first accepted tap closes all user-interface input
// for a moment by switching the scene's tap dispatcher off, then opens it again.
class InputManager : public Singleton<InputManager> {
 public:
  // The gate, shared by the whole class.
  static inline bool isTouchAvailable = true;
  // The object carrying the scene's tap dispatcher; switched off while the gate is closed.
  SceneObject* eventSystem = nullptr;

  // Returns whether the gate was open; when it was and disableOnAvailable is set, closes
  // it for `delay` seconds. The defaults are the game's one setting for a button.
  bool canInput(float delay = 0.25f, bool disableOnAvailable = true);
  void DisableTouch();
  void DisableTouchForDelay(float delay);
  void EnableTouch();
  Sequence EnableTouchAfterDelay(float delay);
  // How often the gate has been closed: a closing that follows its reopening within one
  // frame leaves the gate shut at both frame ends, and only this count tells them apart.
  unsigned long closings() const { return closings_; }

  void onCreate() override;
  std::string_view className() const override { return "InputManager"; }

 private:
  void restartTimer(float delay);
  unsigned long closings_ = 0;
};

}  // namespace mg
