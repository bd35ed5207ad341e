#pragma once
#include "engine/Component.h"
#include "localization/Langauge.h"

namespace mg {

class SceneObject;

// The language picker window: one button per available language, built the first time
// the window is switched on; closing it hands over to the daily bonus on the first run.
class SelectLanguage : public Component {
 public:
  SceneObject* LanguageButtonTemplate = nullptr;
  SceneObject* languageSelectionContent = nullptr;

  static constexpr const char* kDailyBonusFirstOpenKey = "DailyBonusFirstOpen";

  void CreateLanguageList();
  void CreateLanguageButton(const Langauge& languauge);
  void OnCloseButtonPressed();

  void onStart() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "SelectLanguage"; }
};

}  // namespace mg
