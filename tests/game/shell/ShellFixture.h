#pragma once
#include <string>
#include <vector>

#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "tests/game/GameFixture.h"

namespace mg {

// The real scene with helpers for the shell's windows and stack.
class ShellFixture : public GameFixture {
 protected:
  // A returning player: the first-run picker and bonus have been seen.
  void startReturning() {
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    store.setString("currentLangCode", "EN");
    start();
    step(0.25);  // the home screen's header slides in from above the screen first
  }
  UIController& ui() { return UIController::Instance(); }
  std::vector<std::string> stack() { return ui().screenStack; }
  bool on(SceneObject* window) { return window && window->activeSelf(); }
  // Switches the home screen off and on again, the way the games return to it.
  void returnHome() {
    UIExtentions::Deactivate(windows.homeScreen);
    step(0.5);
    UIExtentions::Activate(windows.homeScreen);
    step(0.1);
  }
  // Lets the touch gate and any window close run out.
  void settle() { step(0.5); }
};

}  // namespace mg
