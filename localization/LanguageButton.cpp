/*
 * Runs one language button, from being filled with a list entry to switching the language. A tap
 * does not touch the check mark itself: it calls LocalizationManager, whose change event reaches
 * every enabled button, and each compares the new code with its own.
 */
#include "localization/LanguageButton.h"

#include "audio/AudioController.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "localization/LocalizationManager.h"
#include "shell/InputManager.h"

namespace mg {

// Leaves out the event link and handlerAttached_, so a clone starts unsubscribed and attaches its
// own tap handler. The copied widget pointers still name the source's widgets until remap runs.
LanguageButton::LanguageButton(const LanguageButton& other)
    : Component(other),
      btnLanguage(other.btnLanguage),
      LanguageCode(other.LanguageCode),
      checkMarkImage(other.checkMarkImage),
      FlagImage(other.FlagImage),
      txtLanguageName(other.txtLanguageName) {}

void LanguageButton::onCreate() { btnLanguage = object().get<PushButton>(); }

void LanguageButton::SetLangugaeDetail(const Langauge& lang) {
  if (FlagImage) FlagImage->sprite = lang.imgFlag;
  LanguageCode = lang.LangaugeCode;
  if (txtLanguageName) txtLanguageName->text = lang.LanguageName;
}

// Sets the first check mark, since creating the manager raises no event.
void LanguageButton::onStart() { showCheckMark(LanguageCode == LocalizationManager::Instance().currentLangCode); }

// The tap handler is attached once: the picker is reopened many times, and a second
// listener would ask for the same switch again on every tap.
void LanguageButton::onEnable() {
  if (btnLanguage && !handlerAttached_) {
    btnLanguage->addListener([this] { OnLanguageButtonPressed(); });
    handlerAttached_ = true;
  }
  languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent,
                            [this](const std::string& code) { OnLanguageChangedEvent(code); });
}

void LanguageButton::onDisable() { languageLink_.reset(); }

void LanguageButton::OnLanguageButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  AudioController::Instance().PlayButtonClickSound();
  // When no string table loads, no event is raised and the check marks stay as they were.
  LocalizationManager::Instance().SetLanguage(LanguageCode);
}

void LanguageButton::OnLanguageChangedEvent(const std::string& langCode) { showCheckMark(langCode == LanguageCode); }

void LanguageButton::showCheckMark(bool shown) {
  if (checkMarkImage) checkMarkImage->object().setActive(shown);
}

void LanguageButton::remap(const CloneMap& map) {
  map.fix(btnLanguage);
  map.fix(checkMarkImage);
  map.fix(FlagImage);
  map.fix(txtLanguageName);
}

}  // namespace mg
