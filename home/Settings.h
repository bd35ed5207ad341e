#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Label.h"

namespace mg {

// The settings window: the version, the language picker and the two links.
class Settings : public Component {
 public:
  Label* txtAppVersion = nullptr;  // optional
  std::string privacyPolicyURL;
  std::string supportURL;  // a "mailto:" link

  void OnCloseButtonPressed();
  void OnSelectLanguageButtonPressed();
  void OnPrivacyPolicyButtonPressed();
  void OnSupportButtonPressed();

  void onStart() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "Settings"; }
};

}  // namespace mg
