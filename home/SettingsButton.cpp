/*
 * Opens the settings window from a button press, unless InputManager refuses the input; the
 * handler is reached by name through the method table.
 */
#include "home/SettingsButton.h"

#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

void SettingsButton::OnSettingsButttonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().settingScreen);
}

const MethodTable& SettingsButton::methods() const {
  static const MethodTable t = MethodTable().call("OnSettingsButttonPressed", &SettingsButton::OnSettingsButttonPressed);
  return t;
}

}  // namespace mg
