#include "AppFixture.h"

namespace mg::app {
namespace {

using json = nlohmann::ordered_json;
using BonusRelaunch = AppFixture;

// The clock moved forward and back by a day with a relaunch after each move pays the one
// day that came due, not a day per move.
TEST_F(BonusRelaunch, MovingTheClockBackAndForthAcrossRelaunchesPaysOneDay) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  start();
  auto claimAfterRelaunch = [&] {
    run("restart");
    run("wait 1");
    run("tap HomeScreen btnDailyBonus");
    run("wait 0.5");
    const int before = run("state")["coins"];
    run("tap DailyBonus btnClaim");
    const int after = run("state")["coins"];
    run("tap DailyBonus btnClose");
    run("wait 0.5");
    return after > before;
  };
  ASSERT_TRUE(claimAfterRelaunch());
  int paid = 0;
  for (double hours : {25, -25, 25, -25, 25, -25, 25, -25, 25, -25}) {
    run("clock " + std::to_string(hours * 3600));
    paid += claimAfterRelaunch() ? 1 : 0;
  }
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(run("state")["store"]["DailyBonusDayComplited"], 2);
}

// The badge on the home screen's bonus button survives a relaunch as what it means: off
// after today's claim, on once a day has passed, and the popup opens only when tapped.
TEST_F(BonusRelaunch, TheBonusBadgeAfterARelaunchSaysWhetherAClaimIsDue) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  start();
  run("wait 1");
  run("tap HomeScreen btnDailyBonus");
  run("wait 0.5");
  run("tap DailyBonus btnClaim");
  run("tap DailyBonus btnClose");
  auto badgeAfterRelaunch = [&] {
    run("restart");
    run("wait 1");
    const json windows = run("state")["windows"];
    EXPECT_EQ(std::find(windows.begin(), windows.end(), "DailyBonus"), windows.end());
    return runtime().findObject("BonusBadge")->activeInHierarchy();
  };
  EXPECT_FALSE(badgeAfterRelaunch());
  run("clock " + std::to_string(25 * 3600));
  EXPECT_TRUE(badgeAfterRelaunch());
}

}  // namespace
}  // namespace mg::app
