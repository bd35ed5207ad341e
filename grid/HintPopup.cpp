#include "grid/HintPopup.h"

#include "grid/GridLinks.h"

namespace mg {

void HintPopup::OnYesButtonPressed() {
  if (!gridlinks::canInput()) return;
  if (gridlinks::coinBalance() < price()) {
    gridlinks::openGetMoreCoins(purpose());
  } else if (gridlinks::deductBalance(price())) {
    giveHint();
  }
  gridlinks::deactivate(&object());
}

const MethodTable& HintPopup::methods() const {
  static const MethodTable t = MethodTable(&Popup::baseTable()).call("OnYesButtonPressed", &HintPopup::OnYesButtonPressed);
  return t;
}

}  // namespace mg
