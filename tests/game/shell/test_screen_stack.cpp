#include "engine/ClipPlayer.h"
#include "engine/ui/Label.h"
#include "shell/UIExtentions.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

using ScreenStack = ShellFixture;
using Stack = std::vector<std::string>;

TEST_F(ScreenStack, StartsWithOnlyTheHomeScreenAndNoProgress) {
  startReturning();
  EXPECT_EQ(stack(), Stack{"HomeScreen"});
  EXPECT_TRUE(on(windows.homeScreen));
  EXPECT_EQ(ui().currentEpisode, 1);
  EXPECT_EQ(ui().currentLevel, 1);
  EXPECT_EQ(ui().currentPlayingLevel, 1);
  EXPECT_EQ(ui().totalPlayedLevel, 1);
  EXPECT_EQ(platform.targetFrameRate(), 60);
}

TEST_F(ScreenStack, PushPopPeek) {
  startReturning();
  // Removes the home entry so that Peek() meets an empty stack, where it gives an empty string.
  ui().screenStack.clear();
  EXPECT_EQ(ui().Peek(), "");
  ui().Push("A");
  ui().Push("B");
  // A name already stacked is neither added again nor moved to the top, so the order stays A, B.
  // Pop() removes by name rather than from the top: "A" goes from beneath "B", and a name that is
  // not there changes nothing.
  ui().Push("A");
  EXPECT_EQ(stack(), (Stack{"A", "B"}));
  ui().Pop("A");
  ui().Pop("missing");
  EXPECT_EQ(stack(), Stack{"B"});
  EXPECT_EQ(ui().Peek(), "B");
}

// Activating an open window brings it to the front, but its stack entry stays where it is.
TEST_F(ScreenStack, ActivatingAnOpenWindowMovesItToTheFrontWithoutASecondEntry) {
  startReturning();
  UIExtentions::Activate(windows.settingScreen);
  UIExtentions::Activate(windows.homeScreen);
  EXPECT_EQ(stack(), (Stack{"HomeScreen", "Settings"}));
  SceneObject& canvas = *windows.homeScreen->parent();
  EXPECT_EQ(windows.homeScreen->siblingIndex(), static_cast<int>(canvas.childCount()) - 1);
}

TEST_F(ScreenStack, DeactivatingAClosedWindowChangesNothing) {
  startReturning();
  UIExtentions::Deactivate(windows.settingScreen);
  EXPECT_EQ(stack(), Stack{"HomeScreen"});
  // A close started on a window that was never open would show up here even with the stack
  // untouched.
  EXPECT_FALSE(ui().isClosing(windows.settingScreen));
}

// A window with a clip player plays "Close", stays on and stacked for 0.3 s, then goes.
TEST_F(ScreenStack, AnimatedCloseTakesExactlyThreeTenths) {
  startReturning();
  UIExtentions::Activate(windows.settingScreen);
  frames(1);
  UIExtentions::Deactivate(windows.settingScreen);
  EXPECT_EQ(windows.settingScreen->get<ClipPlayer>()->lastPlayed(), "Close");
  // A frame lasts 1/60 s, so 17 frames stop just short of the delay and the 18th reaches it.
  // Checking on both sides pins the length to a single frame.
  frames(17);  // 0.283 s
  EXPECT_TRUE(on(windows.settingScreen));
  EXPECT_EQ(ui().Peek(), "Settings");
  frames(1);  // 0.3 s
  EXPECT_FALSE(on(windows.settingScreen));
  EXPECT_EQ(stack(), Stack{"HomeScreen"});
}

TEST_F(ScreenStack, WindowWithoutClipsClosesAtOnce) {
  startReturning();
  SceneObject& plain = windows.homeScreen->parent()->addChild("PlainWindow");
  plain.add<Box>().fill();
  // Switched off first because Activate stacks a window only when it opens it; one already open
  // would just come to the front.
  plain.setActive(false);
  UIExtentions::Activate(&plain);
  EXPECT_EQ(ui().Peek(), "PlainWindow");
  UIExtentions::Deactivate(&plain);
  EXPECT_FALSE(plain.activeSelf());
  EXPECT_EQ(stack(), Stack{"HomeScreen"});
}

// Opened again while its close runs: the window stays open and stacked once.
TEST_F(ScreenStack, ReopeningDuringTheCloseKeepsTheWindowOpen) {
  startReturning();
  UIExtentions::Activate(windows.settingScreen);
  UIExtentions::Deactivate(windows.settingScreen);
  // Reopens 0.1 s into the 0.3 s close. The 0.5 s that follow run well past the first deadline, so
  // a close still pending would have switched the window off by then.
  step(0.1);
  UIExtentions::Activate(windows.settingScreen);
  step(0.5);
  EXPECT_TRUE(on(windows.settingScreen));
  EXPECT_EQ(stack(), (Stack{"HomeScreen", "Settings"}));
}

// A screen that was leaving and is opened again during its close can be left again: the
// monkey once found the play screen stuck after a level pick reopened it mid-close.
TEST_F(ScreenStack, AScreenReopenedDuringItsCloseCanBeLeftAgain) {
  startReturning();
  // Marks the tutorial as seen so that it does not run on the play screen.
  store.setInt("HelpShown", 1);
  UIExtentions::Activate(windows.gameScreen);
  step(1);
  back();  // the play screen's leaving sequence
  // The close begins only some way into the leaving sequence. Polling frame by frame avoids
  // relying on its length, and the cap of 600 frames (10 s) keeps a stuck screen from hanging the
  // test.
  for (int i = 0; i < 600 && !ui().isClosing(windows.gameScreen); ++i) frames(1);
  ASSERT_TRUE(ui().isClosing(windows.gameScreen));
  UIExtentions::Activate(windows.gameScreen);
  step(1);
  ASSERT_EQ(ui().Peek(), "GameScreen");
  back();
  step(2);
  EXPECT_FALSE(on(windows.gameScreen));
  EXPECT_EQ(ui().Peek(), "HomeScreen");
}

TEST_F(ScreenStack, ShowMessageOpensThePopupWithTheTextsAsGiven) {
  startReturning();
  // The empty title and the tags show that neither text is replaced by a default or stripped of
  // markup.
  ui().ShowMessage("", "No videos <b>now</b>");
  EXPECT_TRUE(on(windows.commonPopup));
  EXPECT_EQ(ui().Peek(), "CommonPopup");
  EXPECT_EQ(windows.commonPopup->find("txtMessage")->get<Label>()->text, "No videos <b>now</b>");
  EXPECT_EQ(windows.commonPopup->find("txtTitle")->get<Label>()->text, "");
  ASSERT_TRUE(tapObject("btnClose", windows.commonPopup));
  settle();
  EXPECT_FALSE(on(windows.commonPopup));
}

}  // namespace
}  // namespace mg
