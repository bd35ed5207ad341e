#pragma once
#include "engine/Component.h"

namespace mg {

// The quit confirmation: yes sends the app to the background, the others close it.
class QuitGame : public Component {
 public:
  void OnCloseButtonPressed();
  void OnNoButtonPressed();
  void OnYesButtonPressed();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "QuitGame"; }
};

}  // namespace mg
