#pragma once
#include "engine/Event.h"
#include "shell/Popup.h"

namespace mg {

// Opens when the error limit is reached: a video resets the errors and play goes on, Yes
// opens the level picker, Close leaves for the home screen.
class ErrorPopup : public Popup {
 public:
  void OnRewardedFinished(bool isCompleted);
  void OnWatchVideoButtonPressed();
  void OnYesButtonPressed();
  void OnCloseButtonPressed() override;

  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "ErrorPopup"; }

 private:
  EventLink rewardedLink_;
};

}  // namespace mg
