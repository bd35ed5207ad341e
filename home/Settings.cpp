/*
 * Runs the settings window: the version label is filled at start, and the button handlers, listed
 * by name in the method table, close the window, switch to the language picker or open a link.
 * Each handler first asks InputManager and drops the press when input is refused. Both link
 * buttons share one helper, which falls back to the message popup.
 */
#include "home/Settings.h"

#include "engine/Platform.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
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
  UIExtentions::Deactivate(&object());
}

namespace {

// Hands the link to the system; where nothing can open it (no browser or mail program),
// the message popup shows the address so the player can still use it.
void openOrShow(const std::string& url, const char* titleTag) {
  if (Platform::current().openUrl(url)) return;
  constexpr std::string_view kMail = "mailto:";
  // Only a leading lower-case "mailto:" is cut, 7 characters, leaving the bare mail address; a web
  // link is shown whole.
  const std::string address = url.starts_with(kMail) ? url.substr(kMail.size()) : url;
  // A missing title text gives an empty title, and the address is still shown.
  const std::string title = LocalizationManager::Instance().GetLocalizedTextForTag(titleTag).value_or("");
  UIController::Instance().ShowMessage(toUpperText(title), address);
}

}  // namespace

void Settings::OnPrivacyPolicyButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  openOrShow(privacyPolicyURL, "txtPrivacyPolicy");
}

void Settings::OnSupportButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  openOrShow(supportURL, "txtSupport");
}

const MethodTable& Settings::methods() const {
  // Built on the first call and shared by all Settings objects; the entries are member pointers,
  // so they hold no particular window.
  static const MethodTable t = MethodTable()
                                   .call("OnCloseButtonPressed", &Settings::OnCloseButtonPressed)
                                   .call("OnSelectLanguageButtonPressed", &Settings::OnSelectLanguageButtonPressed)
                                   .call("OnPrivacyPolicyButtonPressed", &Settings::OnPrivacyPolicyButtonPressed)
                                   .call("OnSupportButtonPressed", &Settings::OnSupportButtonPressed);
  return t;
}

}  // namespace mg
