/*
 * Fills the language picker from the localization manager's list and handles its close button.
 * Starting the component walks the list and clones the template for each available language. The
 * close handler is reached by name through the method table; it hides the window and, while a
 * stored flag is still absent, sets that flag and opens the daily bonus.
 */
#include "localization/SelectLanguage.h"

#include "audio/AudioController.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Box.h"
#include "localization/LanguageButton.h"
#include "localization/LocalizationManager.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

// The buttons are built once, the first time the picker is switched on, and kept.
void SelectLanguage::onStart() { CreateLanguageList(); }

void SelectLanguage::CreateLanguageList() {
  for (const Langauge& lang : LocalizationManager::Instance().localizationInfo.LanguageList)
    if (lang.isAvailable) CreateLanguageButton(lang);
}

void SelectLanguage::CreateLanguageButton(const Langauge& languauge) {
  // Checked for each button, so a missing reference logs one error per available language.
  if (!LanguageButtonTemplate || !languageSelectionContent) {
    Log::error("SelectLanguage: no button template or container; no button for \"" + languauge.LanguageName + "\"");
    return;
  }
  SceneObject& button = LanguageButtonTemplate->clone(*languageSelectionContent, "btn-" + languauge.LanguageName);
  if (LanguageButton* details = button.get<LanguageButton>()) details->SetLangugaeDetail(languauge);
  if (Box* box = button.get<Box>()) box->scale = {1, 1};
  // Switched on last, when the language details are already in, so the template itself can stay
  // switched off.
  button.setActive(true);
}

void SelectLanguage::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  AudioController::Instance().PlayButtonClickSound();
  UIExtentions::Deactivate(&object());
  KeyValueStore& store = runtime().store();
  if (!store.hasKey(kDailyBonusFirstOpenKey)) {
    // The flag is written before the popup is looked up, so it is used up even when there is no
    // popup to open.
    store.setInt(kDailyBonusFirstOpenKey, 1);
    if (SceneObject* bonus = UIController::Instance().dailyBonusPopup) UIExtentions::Activate(bonus);
  }
}

const MethodTable& SelectLanguage::methods() const {
  static const MethodTable t = MethodTable().call("OnCloseButtonPressed", &SelectLanguage::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
