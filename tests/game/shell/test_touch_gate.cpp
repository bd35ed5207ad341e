#include "shell/InputManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

using TouchGate = ShellFixture;

// Two taps 0.1 s apart on two buttons: only the first runs; a tap at 0.3 s runs.
TEST_F(TouchGate, SecondTapWithinTheQuarterSecondIsRefused) {
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  settle();
  ASSERT_TRUE(tapObject("btnPrivacyPolicy", windows.settingScreen));
  step(0.1);
  ASSERT_TRUE(tapObject("btnSupport", windows.settingScreen));
  EXPECT_EQ(platform.urlsOpened.size(), 1u);
  step(0.2);
  ASSERT_TRUE(tapObject("btnSupport", windows.settingScreen));
  EXPECT_EQ(platform.urlsOpened.size(), 2u);
}

// While closed, the scene's tap dispatcher is really off; it comes back after 0.25 s.
TEST_F(TouchGate, SwitchesTheDispatcherOffAndOnAgain) {
  startReturning();
  SceneObject* dispatcher = runtime.findObject("InputDispatcher");
  ASSERT_NE(dispatcher, nullptr);
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  EXPECT_FALSE(dispatcher->activeSelf());
  EXPECT_FALSE(runtime.inputEnabled());
  EXPECT_FALSE(InputManager::isTouchAvailable);
  frames(14);
  EXPECT_FALSE(dispatcher->activeSelf());
  frames(1);  // 0.25 s after the tap: reopened after that frame's input
  EXPECT_TRUE(dispatcher->activeSelf());
  EXPECT_TRUE(runtime.inputEnabled());
  EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST_F(TouchGate, AskingWithoutClosing) {
  startReturning();
  InputManager& gate = InputManager::Instance();
  const unsigned long before = gate.closings();
  EXPECT_TRUE(gate.canInput(0.25f, false));
  EXPECT_TRUE(InputManager::isTouchAvailable);
  EXPECT_EQ(gate.closings(), before);
  EXPECT_TRUE(gate.canInput(0.25f, true));
  EXPECT_FALSE(gate.canInput(0.25f, false));
  EXPECT_FALSE(gate.canInput(0.25f, true));
  // Only the tap that found the gate open closed it.
  EXPECT_EQ(gate.closings(), before + 1);
}

// A new delay restarts the timer with its own length; DisableTouch holds until EnableTouch.
TEST_F(TouchGate, TimerRestartsAndDisableTouchHolds) {
  startReturning();
  InputManager& gate = InputManager::Instance();
  gate.DisableTouchForDelay(0.25f);
  step(0.2);
  gate.DisableTouchForDelay(1.0f);
  step(0.9);
  EXPECT_FALSE(InputManager::isTouchAvailable);
  step(0.2);
  EXPECT_TRUE(InputManager::isTouchAvailable);

  gate.canInput(0.25f, true);
  gate.DisableTouch();
  step(1);
  EXPECT_FALSE(InputManager::isTouchAvailable);
  EXPECT_FALSE(runtime.inputEnabled());
  gate.EnableTouch();
  EXPECT_TRUE(InputManager::isTouchAvailable);
  EXPECT_TRUE(runtime.inputEnabled());
}

}  // namespace
}  // namespace mg
