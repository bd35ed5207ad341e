#pragma once
#include "engine/Component.h"

namespace mg {

// The settings button that other screens carry.
class SettingsButton : public Component {
 public:
  void OnSettingsButttonPressed();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "SettingsButton"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<SettingsButton>(*this); }
};

}  // namespace mg
