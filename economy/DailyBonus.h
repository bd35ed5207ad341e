#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "shell/Popup.h"

namespace mg {

class DailyBonusDay;
class PushButton;

// The daily bonus popup: seven day tiles, a plain claim and a claim doubled by a video.
// While it is open the wallet is switched off, so its video pays only the doubled day.
class DailyBonus : public Popup {
 public:
  std::vector<DailyBonusDay*> days;  // day i + 1 at index i
  PushButton* claim = nullptr;
  PushButton* claim2x = nullptr;  // carries the attention clip

  void OnClaimButtonPressed();
  void OnClaimX2ButtonPressed();
  void OnRewardedFinished(bool isCompleted);

  void onEnable() override;
  void onDisable() override;
  void onPause(bool paused) override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "DailyBonus"; }

 private:
  void setButtons(bool interactable);
  DailyBonusDay* dayOnOffer() const;
  EventLink rewardedLink_;
};

}  // namespace mg
