#include "engine/CalendarTime.h"
#include "engine/ClipPlayer.h"
#include "home/HomeScreen.h"
#include "shell/UIExtentions.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

using HomeScreenFlow = ShellFixture;
using Stack = std::vector<std::string>;

// First launch: the language picker over the home screen; the bonus on the next opening;
// nothing by itself afterwards.
TEST_F(HomeScreenFlow, FirstRunOpensThePickerThenTheBonusThenNothing) {
  start();
  EXPECT_TRUE(on(windows.homeScreen));
  EXPECT_TRUE(on(windows.selectLanguageScreen));
  EXPECT_GT(windows.selectLanguageScreen->siblingIndex(), windows.homeScreen->siblingIndex());
  EXPECT_EQ(stack(), (Stack{"HomeScreen", "SelectLanguage"}));
  EXPECT_EQ(store.getInt("SelectLanguage", 0), 1);
  EXPECT_FALSE(on(windows.dailyBonusPopup));

  // Closing the picker hands over to the daily bonus.
  ASSERT_TRUE(tapObject("btnClose", windows.selectLanguageScreen));
  settle();
  EXPECT_FALSE(on(windows.selectLanguageScreen));
  EXPECT_TRUE(on(windows.dailyBonusPopup));
  EXPECT_EQ(store.getInt("DailyBonusFirstOpen", 0), 1);

  UIExtentions::Deactivate(windows.dailyBonusPopup);
  step(0.5);
  returnHome();
  EXPECT_FALSE(on(windows.dailyBonusPopup));

  // A player whose picker was closed another way: the home screen opens the bonus itself.
  store.deleteKey("DailyBonusFirstOpen");
  returnHome();
  EXPECT_TRUE(on(windows.dailyBonusPopup));
  EXPECT_EQ(store.getInt("DailyBonusFirstOpen", 0), 1);

  UIExtentions::Deactivate(windows.dailyBonusPopup);
  step(0.5);
  returnHome();
  EXPECT_FALSE(on(windows.dailyBonusPopup));
  EXPECT_FALSE(on(windows.selectLanguageScreen));
  EXPECT_EQ(stack(), Stack{"HomeScreen"});
}

struct RollOver {
  const char* what;
  int claimedDay;   // "DailyBonusDayComplited"
  int offeredDay;   // "DailyBonusDay"
  double hours;     // since the claim (negative: the clock was moved back)
  int wantDay;      // 0: the three keys are gone
};

TEST_F(HomeScreenFlow, BonusDayRollOver) {
  const RollOver cases[] = {
      {"20 h: nothing", 3, 3, 20, 3},
      {"30 h: next day", 3, 3, 30, 4},
      {"50 h: back to day 1", 3, 3, 50, 0},
      {"after day 7: back to day 1", 7, 7, 26, 0},
      // A claim ahead of the clock: the clock went back. No day opens, none is lost.
      {"clock moved back a day and a half", 3, 3, -36, 3},
      {"clock moved back three days", 3, 3, -72, 3},
      {"offered day not claimed: stays", 3, 4, 30, 4},
      {"damaged day 0 read as a claimed day 1", 1, 0, 30, 2},
      {"damaged day 99 read as day 1, not claimed", 3, 99, 30, 99},
  };
  for (const RollOver& c : cases) {
    SCOPED_TRACE(c.what);
    store.deleteAll();
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    store.setInt("DailyBonusDayComplited", c.claimedDay);
    store.setInt("DailyBonusDay", c.offeredDay);
    const int64_t claim = platform.localNowTicks() - ticksFromSeconds(c.hours * 3600);
    store.setString("DailyBonusDayComplitedDate", std::to_string(claim));
    if (!runtime.loaded()) start(); else returnHome();
    if (c.wantDay == 0) {
      EXPECT_FALSE(store.hasKey("DailyBonusDay"));
      EXPECT_FALSE(store.hasKey("DailyBonusDayComplited"));
      EXPECT_FALSE(store.hasKey("DailyBonusDayComplitedDate"));
    } else {
      EXPECT_EQ(store.getInt("DailyBonusDay", -1), c.wantDay);
      EXPECT_EQ(store.getInt("DailyBonusDayComplited", -1), c.claimedDay);
    }
  }
}

// Between one and two days after a claim, a second opening does not add another day.
TEST_F(HomeScreenFlow, RepeatedOpeningsAdvanceOnlyOncePerClaim) {
  store.setInt("DailyBonusDayComplited", 3);
  store.setInt("DailyBonusDay", 3);
  store.setString("DailyBonusDayComplitedDate",
                  std::to_string(platform.localNowTicks() - ticksFromSeconds(30 * 3600.0)));
  startReturning();
  ASSERT_EQ(store.getInt("DailyBonusDay", -1), 4);
  returnHome();
  returnHome();
  EXPECT_EQ(store.getInt("DailyBonusDay", -1), 4);
}

TEST_F(HomeScreenFlow, WithoutAClaimOrWithADamagedDateNothingChanges) {
  store.setString("DailyBonusDayComplitedDate", "not-a-date");
  store.setInt("DailyBonusDay", 5);
  startReturning();
  EXPECT_EQ(store.getInt("DailyBonusDay", -1), 5);
  store.deleteKey("DailyBonusDayComplitedDate");
  store.deleteKey("DailyBonusDay");
  returnHome();
  EXPECT_FALSE(store.hasKey("DailyBonusDay"));
}

// Each category button opens its screen over the home screen.
TEST_F(HomeScreenFlow, CategoryAndBonusButtonsOpenTheirWindows) {
  startReturning();
  const std::pair<const char*, SceneObject* Windows::*> buttons[] = {
      {"btnRemember", &Windows::rememberScreen},
      {"btnPuzzle", &Windows::puzzleScreen},
      {"btnSchulte", &Windows::schulteScreen},
      {"btnDailyBonus", &Windows::dailyBonusPopup},
  };
  for (const auto& [button, field] : buttons) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(tapObject(button, windows.homeScreen));
    EXPECT_TRUE(on(windows.*field));
    UIExtentions::Deactivate(windows.*field);
    settle();
  }
}

// Leaving for a game: categories close, "Exit" plays, 0.5 s later the game's screen opens.
TEST_F(HomeScreenFlow, LeavingForAGameWaitsHalfASecond) {
  startReturning();
  UIExtentions::Activate(windows.rememberScreen);
  auto* home = windows.homeScreen->get<HomeScreen>();
  home->DisableHomeScreen("ActivateGameManager");
  EXPECT_TRUE(ui().isClosing(windows.rememberScreen));
  EXPECT_EQ(home->title->get<ClipPlayer>()->lastPlayed(), "Exit");
  EXPECT_EQ(home->header->get<ClipPlayer>()->lastPlayed(), "Exit");
  frames(29);
  EXPECT_FALSE(on(windows.gameManagerScreen));
  frames(1);
  EXPECT_TRUE(on(windows.gameManagerScreen));
  EXPECT_TRUE(ui().isClosing(windows.homeScreen));
  step(0.3);
  EXPECT_FALSE(on(windows.homeScreen));
  EXPECT_FALSE(on(windows.rememberScreen));
}

TEST_F(HomeScreenFlow, PlayOpensTheWordPuzzle) {
  startReturning();
  ASSERT_TRUE(tapObject("btnPlay", windows.homeScreen));
  EXPECT_FALSE(on(windows.gameScreen));
  step(0.5);
  EXPECT_TRUE(on(windows.gameScreen));
  step(0.3);
  EXPECT_FALSE(on(windows.homeScreen));
}

}  // namespace
}  // namespace mg
