#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace mg {

// The home window: opens the category screens, the word puzzle, the daily bonus; rolls
// the bonus day over and runs the first-run step each time it is switched on.
class HomeScreen : public Component {
 public:
  // Children with the "Exit" clip: the home screen's leaving animation.
  SceneObject* title = nullptr;
  SceneObject* header = nullptr;

  static constexpr double kLeaveDelay = 0.5;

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

  void onEnable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "HomeScreen"; }

 private:
  void firstRunStep();
  void setTakesTaps(bool on);
};

}  // namespace mg
