/*
 * Fills in a popup's two texts and closes it from any of three buttons, which all end in close()
 * and pass no choice on.
 */
#include "shell/CommonPopup.h"

#include "shell/InputManager.h"
#include "shell/UIExtentions.h"

namespace mg {

void CommonPopup::SetText(const std::string& title, const std::string& message) {
  if (txtTitle) txtTitle->text = title;
  if (txtMessage) txtMessage->text = message;
}

void CommonPopup::OnCloseButtonPressed() { close(); }
void CommonPopup::OnYesButtonPressed() { close(); }
void CommonPopup::OnNoButtonPressed() { close(); }

void CommonPopup::close() {
  // A tap while the gate is shut is dropped; an accepted one shuts it for 0.25 s, so a quick
  // second tap does nothing.
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

const MethodTable& CommonPopup::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnCloseButtonPressed", &CommonPopup::OnCloseButtonPressed)
                                   .call("OnYesButtonPressed", &CommonPopup::OnYesButtonPressed)
                                   .call("OnNoButtonPressed", &CommonPopup::OnNoButtonPressed);
  return t;
}

}  // namespace mg
