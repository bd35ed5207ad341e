#include "grid/HintPopup.h"

#include "economy/Purchase.h"
#include "grid/GridManager.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"
#include "stats/Statistics.h"

namespace mg {

void HintPopup::OnYesButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  // Counted for the board on screen when the hint is paid, directly or after a video.
  buy({.purpose = purpose(),
       .give = [this] { giveHint(); },
       .record = [] { Statistics::Instance().recordGridHint(GridManager::TypeName(GridManager::Instance().type)); }});
  UIExtentions::Deactivate(&object());
}

const MethodTable& HintPopup::methods() const {
  static const MethodTable t = MethodTable(&Popup::baseTable()).call("OnYesButtonPressed", &HintPopup::OnYesButtonPressed);
  return t;
}

}  // namespace mg
