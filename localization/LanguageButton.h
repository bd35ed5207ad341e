/*
 * Declares a language button that can be cloned from a template and filled from a list entry. Its
 * widget pointers are redirected after cloning, while its subscription and listener state belong
 * to each instance.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "localization/Langauge.h"

namespace mg {

class Label;
class Picture;
class PushButton;

// One button of the language picker: selects its language and carries the check mark
// while that language is current.
class LanguageButton : public Component {
 public:
  PushButton* btnLanguage = nullptr;
  // Compared exactly, case included, with the manager's current code to decide the check mark.
  std::string LanguageCode;
  Picture* checkMarkImage = nullptr;
  Picture* FlagImage = nullptr;
  Label* txtLanguageName = nullptr;

  LanguageButton() = default;
  LanguageButton(const LanguageButton& other);

  void SetLangugaeDetail(const Langauge& lang);
  void OnLanguageChangedEvent(const std::string& langCode);

  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  std::string_view className() const override { return "LanguageButton"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<LanguageButton>(*this); }
  void remap(const CloneMap& map) override;

 private:
  void OnLanguageButtonPressed();
  void showCheckMark(bool shown);
  EventLink languageLink_;
  // Stays true across disabling, because onDisable drops the language link but keeps the tap
  // listener.
  bool handlerAttached_ = false;
};

}  // namespace mg
