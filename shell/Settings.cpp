/*
 * Fills in the app version at start and answers the window's four buttons through the shared input
 * gate, which drops taps that come while it is shut. The language button swaps this window for the
 * language screen, while the two link buttons leave it open.
 */
#include "shell/Settings.h"

#include "engine/Platform.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

void Settings::onStart() {
  if (txtAppVersion) txtAppVersion->text = "v " + Platform::current().applicationVersion();
}

void Settings::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

void Settings::OnSelectLanguageButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().selectLanguageScreen);
  // Closed directly, since OnCloseButtonPressed would ask the gate again and find it just shut.
  UIExtentions::Deactivate(&object());
}

void Settings::OnPrivacyPolicyButtonPressed() {
  // An accepted tap shuts the gate for 0.25 s, so a quick second tap doesn't open the page twice.
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  Platform::current().openUrl(privacyPolicyURL);
}

void Settings::OnSupportButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  Platform::current().openUrl(supportURL);
}

const MethodTable& Settings::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnCloseButtonPressed", &Settings::OnCloseButtonPressed)
                                   .call("OnSelectLanguageButtonPressed", &Settings::OnSelectLanguageButtonPressed)
                                   .call("OnPrivacyPolicyButtonPressed", &Settings::OnPrivacyPolicyButtonPressed)
                                   .call("OnSupportButtonPressed", &Settings::OnSupportButtonPressed);
  return t;
}

}  // namespace mg
