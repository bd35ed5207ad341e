/*
 * Closes the quit confirmation on any of its buttons, with yes asking UIController to quit first.
 */
#include "shell/QuitGame.h"

#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

void QuitGame::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

// Leaves the gate check to OnCloseButtonPressed: asking here as well would shut the gate, and the
// second check would then drop the tap.
void QuitGame::OnNoButtonPressed() { OnCloseButtonPressed(); }

void QuitGame::OnYesButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIController::Instance().QuitGame();
  UIExtentions::Deactivate(&object());
}

const MethodTable& QuitGame::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnCloseButtonPressed", &QuitGame::OnCloseButtonPressed)
                                   .call("OnNoButtonPressed", &QuitGame::OnNoButtonPressed)
                                   .call("OnYesButtonPressed", &QuitGame::OnYesButtonPressed);
  return t;
}

}  // namespace mg
