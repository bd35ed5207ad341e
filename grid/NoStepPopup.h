#pragma once
#include "shell/Popup.h"

namespace mg {

// The knight's-ride dead end: try the same level again on a fresh board, or go home.
class NoStepPopup : public Popup {
 public:
  void OnYesButtonPressed();
  void OnCloseButtonPressed() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "NoStepPopup"; }
};

}  // namespace mg
