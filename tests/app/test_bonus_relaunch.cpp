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

}  // namespace
}  // namespace mg::app
