#include "shell/InputManager.h"

#include "engine/Log.h"

namespace mg {

void InputManager::onCreate() {
  Singleton<InputManager>::onCreate();
  // A new scene is a new game: its gate starts open even if an earlier scene left it shut.
  if (HasInstance() && &Instance() == this) isTouchAvailable = true;
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
  const bool result = isTouchAvailable;
  if (result && disableOnAvailable) DisableTouchForDelay(delay);
  return result;
}

void InputManager::DisableTouch() {
  // Shut until EnableTouch: a timer still running must not reopen it.
  stopSequence("EnableTouchAfterDelay");
  ++closings_;
  isTouchAvailable = false;
  if (eventSystem) eventSystem->setActive(false);
}

void InputManager::DisableTouchForDelay(float delay) {
  DisableTouch();
  restartTimer(delay);
}

void InputManager::EnableTouch() {
  isTouchAvailable = true;
  if (eventSystem) eventSystem->setActive(true);
}

Sequence InputManager::EnableTouchAfterDelay(float delay) {
  co_await waitSeconds(delay);
  EnableTouch();
}

void InputManager::restartTimer(float delay) {
  stopSequence("EnableTouchAfterDelay");
  startSequence("EnableTouchAfterDelay", EnableTouchAfterDelay(delay));
  if (!isSequenceRunning("EnableTouchAfterDelay")) {
    Log::error("InputManager is switched off: the touch gate cannot reopen by itself; reopening it now");
    EnableTouch();
  }
}

}  // namespace mg
