#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "shell/Popup.h"

namespace mg {

class DailyBonusDay;
class Label;
class PushButton;

// The daily bonus popup: seven day tiles, a plain claim and a claim doubled by a video.
// While it is open the wallet is switched off, so its video pays only the doubled day.
class DailyBonus : public Popup {
 public:
  std::vector<DailyBonusDay*> days;  // day i + 1 at index i
  PushButton* claim = nullptr;
  PushButton* claim2x = nullptr;  // carries the attention clip
  // "Next bonus in 5 h 12 min" while today's day is claimed; hidden while a claim waits.
  Label* nextBonus = nullptr;

  void OnClaimButtonPressed();
  void OnClaimX2ButtonPressed();
  void OnRewardedFinished(bool isCompleted);
  // Shows the time until the next claim and calls itself again when the minutes shown
  // change; once the time is up the next day opens and the buttons come on.
  void UpdateCountdown();

  void onEnable() override;
  void onDisable() override;
  void onPause(bool paused) override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "DailyBonus"; }

 private:
  void setButtons(bool interactable);
  DailyBonusDay* dayOnOffer() const;
  void redraw();
  EventLink rewardedLink_;
};

}  // namespace mg
