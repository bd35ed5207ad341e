#include "shell/Popup.h"

#include "shell/InputManager.h"
#include "shell/UIExtentions.h"

namespace mg {

void Popup::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

const MethodTable& Popup::baseTable() {
  // A pointer to a virtual member: subclasses' overrides are the ones called.
  static const MethodTable t = MethodTable().call("OnCloseButtonPressed", &Popup::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
