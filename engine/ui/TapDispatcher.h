#pragma once
#include "engine/Component.h"

namespace mg {

// Taps reach the scene only while an active dispatcher exists; switching it off shuts
// all user-interface input.
class TapDispatcher : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  std::string_view className() const override { return "TapDispatcher"; }
};

}  // namespace mg
