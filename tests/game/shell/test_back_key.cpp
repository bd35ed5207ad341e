#include "engine/ui/PushButton.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/GamePlay.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

using BackKey = ShellFixture;
using Stack = std::vector<std::string>;

// Each row of the back-key table that closes its window: on top, the key closes it (after
// the 0.3 s close) and the window below is on top again.
TEST_F(BackKey, ClosesTheWindowOnTopForEveryClosingRow) {
  startReturning();
  const std::pair<SceneObject* Windows::*, const char*> rows[] = {
      {&Windows::settingScreen, "Settings"},
      {&Windows::quitGameScreen, "QuitGame"},
      {&Windows::getMoreCoinsPopup, "GetMoreCoins"},
      {&Windows::levelScreen, "LevelScreen"},
      {&Windows::revealLetterPopup, "RevealCharacterPopup"},
      {&Windows::removeLettersPopup, "RemoveLettersPopup"},
      {&Windows::selectLanguageScreen, "SelectLanguage"},
      {&Windows::episodeScreen, "EpisodeScreen"},
      {&Windows::commonPopup, "CommonPopup"},
  };
  for (const auto& [field, name] : rows) {
    SCOPED_TRACE(name);
    SceneObject* w = windows.*field;
    UIExtentions::Activate(w);
    ASSERT_EQ(ui().Peek(), name);
    back();
    EXPECT_TRUE(ui().isClosing(w));
    settle();
    EXPECT_FALSE(on(w));
    EXPECT_EQ(stack(), Stack{"HomeScreen"});
  }
}

// On the play screen the key starts the play screen's leaving sequence, without a second gate.
TEST_F(BackKey, OnThePlayScreenStartsItsLeavingSequence) {
  startReturning();
  UIExtentions::Activate(windows.gameScreen);
  step(0.2);
  ASSERT_EQ(ui().Peek(), "GameScreen");
  back();
  EXPECT_TRUE(GamePlay::Instance().isSequenceRunning("DisableGamePlayScreen"));
  step(3);
  EXPECT_TRUE(on(windows.homeScreen));
  EXPECT_FALSE(on(windows.gameScreen));
}

// On the home screen the key opens the quit confirmation and the home screen stays on.
TEST_F(BackKey, OnHomeOpensTheQuitConfirmation) {
  startReturning();
  back();
  EXPECT_TRUE(on(windows.quitGameScreen));
  EXPECT_TRUE(on(windows.homeScreen));
  EXPECT_EQ(stack(), (Stack{"HomeScreen", "QuitGame"}));
}

// The key passes the one gate: a press within 0.25 s of an accepted one is dropped (the
// gate reopens after the input of the 15th frame); the 16th frame's press is taken.
TEST_F(BackKey, PressesWithinAQuarterSecondAreDropped) {
  startReturning();
  back();  // opens QuitGame, closes the gate
  frames(14);
  back();  // frame 15 after the accepted press (0.25 s): refused
  EXPECT_FALSE(ui().isClosing(windows.quitGameScreen));
  back();  // frame 16: taken
  EXPECT_TRUE(ui().isClosing(windows.quitGameScreen));
}

// A tap accepted on a button closes the gate for the back key too.
TEST_F(BackKey, AnAcceptedTapBlocksTheKey) {
  startReturning();
  ASSERT_TRUE(tapObject("btnSettings", windows.homeScreen));
  ASSERT_EQ(ui().Peek(), "Settings");
  back();
  EXPECT_FALSE(ui().isClosing(windows.settingScreen));
  settle();
  back();
  EXPECT_TRUE(ui().isClosing(windows.settingScreen));
}

// A name the key knows nothing of does nothing on top, even with a known window below it.
TEST_F(BackKey, UnknownNamesIgnoreTheKey) {
  startReturning();
  UIExtentions::Activate(windows.settingScreen);
  ui().Push("SomeOverlay");
  const Stack before = stack();
  back();
  settle();
  EXPECT_EQ(stack(), before);
  EXPECT_TRUE(on(windows.settingScreen));
  EXPECT_FALSE(on(windows.quitGameScreen));
}

// On level complete the key is Continue, and like Continue it does nothing while that
// button is disabled (an interstitial is on its way).
TEST_F(BackKey, LevelCompleteIgnoresTheKeyWhileContinueIsDisabled) {
  startReturning();
  UIExtentions::Activate(windows.levelCompleteScreen);
  settle();
  auto* cont = windows.levelCompleteScreen->find("btnContinue")->get<PushButton>();
  cont->interactable = false;
  back();
  settle();
  EXPECT_EQ(ui().Peek(), "LevelComplete");
  cont->interactable = true;
  back();
  step(3);
  EXPECT_NE(ui().Peek(), "LevelComplete");
}

TEST_F(BackKey, EmptyStackDoesNothing) {
  startReturning();
  ui().screenStack.clear();
  back();
  settle();
  EXPECT_FALSE(on(windows.quitGameScreen));
  EXPECT_TRUE(ui().screenStack.empty());
}

// The quit confirmation's yes sends the app to the background 0.5 s later; the game goes on.
TEST_F(BackKey, QuitYesMovesToTheBackgroundHalfASecondLater) {
  startReturning();
  back();
  settle();
  ASSERT_TRUE(tapObject("btnYes", windows.quitGameScreen));
  frames(29);
  EXPECT_EQ(platform.backgroundRequests, 0);
  frames(1);
  EXPECT_EQ(platform.backgroundRequests, 1);
  EXPECT_FALSE(on(windows.quitGameScreen));
  EXPECT_TRUE(on(windows.homeScreen));
}

TEST_F(BackKey, QuitNoAndCloseOnlyCloseThePopup) {
  startReturning();
  for (const char* button : {"btnNo", "btnClose"}) {
    SCOPED_TRACE(button);
    back();
    settle();
    ASSERT_TRUE(on(windows.quitGameScreen));
    ASSERT_TRUE(tapObject(button, windows.quitGameScreen));
    step(1);
    EXPECT_FALSE(on(windows.quitGameScreen));
    EXPECT_EQ(stack(), Stack{"HomeScreen"});
  }
  EXPECT_EQ(platform.backgroundRequests, 0);
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// Where the program can end (the desktop window, the driver), the quit confirmation's yes
// ends it at once; it is not sent to the background.
TEST_F(ShellFixture, QuitYesEndsAProgramThatCanEndAtOnce) {
  int quits = 0;
  platform.setQuitHook([&quits] { ++quits; });
  startReturning();
  back();
  settle();
  ASSERT_TRUE(tapObject("btnYes", windows.quitGameScreen));
  EXPECT_EQ(quits, 1);
  step(1);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(platform.backgroundRequests, 0);
  platform.setQuitHook(nullptr);
}

}  // namespace
}  // namespace mg
