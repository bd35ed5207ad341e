#include "grid/NoStepPopup.h"

#include "grid/GridLinks.h"
#include "grid/GridManager.h"

namespace mg {

// Yes: the same level again on a fresh board (the ride has no way back).
void NoStepPopup::OnYesButtonPressed() {
  if (!gridlinks::canInput()) return;
  GridManager::Instance().LoadLevel();
  gridlinks::deactivate(&object());
}

void NoStepPopup::OnCloseButtonPressed() {
  if (!gridlinks::canInput()) return;
  GridManager::Instance().BackButtonPressed();
  gridlinks::deactivate(&object());
}

const MethodTable& NoStepPopup::methods() const {
  static const MethodTable t = MethodTable(&Popup::baseTable())
                                   .call("OnYesButtonPressed", &NoStepPopup::OnYesButtonPressed)
                                   .call("OnCloseButtonPressed", &NoStepPopup::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
