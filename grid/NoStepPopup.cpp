#include "grid/NoStepPopup.h"

#include "grid/GridManager.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"

namespace mg {

// Yes: the same level again on a fresh board (the ride has no way back).
void NoStepPopup::OnYesButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  GridManager::Instance().LoadLevel();
  UIExtentions::Deactivate(&object());
}

void NoStepPopup::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  GridManager::Instance().BackButtonPressed();
  UIExtentions::Deactivate(&object());
}

const MethodTable& NoStepPopup::methods() const {
  static const MethodTable t = MethodTable(&Popup::baseTable())
                                   .call("OnYesButtonPressed", &NoStepPopup::OnYesButtonPressed)
                                   .call("OnCloseButtonPressed", &NoStepPopup::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
