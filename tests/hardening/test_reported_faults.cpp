// Faults the monkey found, kept as small scenarios.
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "tests/hardening/DamagedAssetsGame.h"

namespace mg {
namespace {

using ReportedFaults = DamagedAssetsGame;

// The play screen left by the back key and opened again by the play button while its
// closing animation still runs must be leavable again.
TEST_F(ReportedFaults, PlayScreenReopenedWhileClosingCanBeLeftAgain) {
  startPlayer();
  UIExtentions::Activate(windows.gameScreen);
  step(1.0);
  runtime.pressBack();
  double waited = 0;
  while (UIController::Instance().Peek() == "GameScreen" && waited < 3) step(1.0 / 60), waited += 1.0 / 60;
  ASSERT_TRUE(windows.gameScreen->activeSelf()) << "closed before the play button could be pressed";
  ASSERT_TRUE(tapObject("btnPlay"));
  step(1.5);
  ASSERT_TRUE(windows.gameScreen->activeInHierarchy());
  runtime.pressBack();
  step(2.0);
  EXPECT_FALSE(windows.gameScreen->activeInHierarchy()) << "the back key no longer leaves the play screen";
}

}  // namespace
}  // namespace mg
