#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneObject.h"

namespace mg {

// The home window: opens the category screens, the word puzzle, the daily bonus; rolls
// the bonus day over and runs the first-run step each time it is switched on.
class HomeScreen : public Component {
 public:
  // Children with the "Exit" clip: the home screen's leaving animation.
  SceneObject* title = nullptr;
  SceneObject* header = nullptr;
  // The daily bonus button's badge: on whenever a claim is due. It is drawn still, so an
  // idle home screen stays idle; a timer switches it on when the next day comes.
  SceneObject* bonusBadge = nullptr;

  static constexpr double kLeaveDelay = 0.5;
  static constexpr double kBadgeRecheck = 600;

  void OnPlayButtonPressed();
  // Closes the category screens, plays "Exit" and runs `method` of this component 0.5 s later.
  void DisableHomeScreen(const std::string& method);
  void ActivateGamePlay();
  void ActivateGameManager();
  void OnRememberButttonPressed();
  void OnPuzzleButttonPressed();
  void OnSchulteButttonPressed();
  void OnDailyBonusButtonPressed();
  void OnStatisticsButtonPressed();

  void RefreshBonusBadge();

  void onEnable() override;
  void onDisable() override;
  void onPause(bool paused) override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "HomeScreen"; }

 private:
  void firstRunStep();
  void setTakesTaps(bool on);
  EventLink claimedLink_;
};

}  // namespace mg
