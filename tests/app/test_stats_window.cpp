#include "AppFixture.h"

namespace mg::app {
namespace {

using StatsWindow = AppFixture;

// The statistics window covers the home screen on every phone shape: a tap where the home
// screen's bonus button lies opens nothing behind it, and the back key closes the window
// as its X does.
TEST_F(StatsWindow, CoversTheHomeScreenAndClosesOnBack) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  for (const auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1170, 2532}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    start(w, h);
    run("wait 1");
    ASSERT_EQ(run("tap HomeScreen btnStatistics")["tapped"], "btnStatistics");
    run("wait 1");
    EXPECT_EQ(run("state")["stack"].back(), "Statistics");
    run("tap HomeScreen btnDailyBonus");  // the point where the button lies, under the window
    run("wait 1");
    auto stack = run("state")["stack"];
    EXPECT_EQ(std::find(stack.begin(), stack.end(), "DailyBonus"), stack.end()) << stack.dump();
    run("back");
    run("wait 1");
    stack = run("state")["stack"];
    EXPECT_EQ(std::find(stack.begin(), stack.end(), "Statistics"), stack.end()) << stack.dump();
    EXPECT_EQ(stack.back(), "HomeScreen");
  }
}

}  // namespace
}  // namespace mg::app
