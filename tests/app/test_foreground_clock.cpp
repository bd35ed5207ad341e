#include "AppFixture.h"
#include "app/ForegroundClock.h"

namespace mg::app {
namespace {

using json = nlohmann::ordered_json;
using ForegroundClockTest = AppFixture;

// The desktop's return from the background: the device clock moves on by the time away
// before the game hears of the return, so 13 s away starts a new session and 5 s does not.
TEST_F(ForegroundClockTest, AReturnFromTheBackgroundSeesTheTimeAway) {
  start();
  double realSeconds = 0;
  ForegroundClock clock(platform, [&] { return realSeconds; });
  run("wait 2");
  const struct {
    double away;
    bool newSession;
  } cases[] = {{13, true}, {5, false}, {10, true}, {600, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    const int before = run("state")["store"]["sessionCount"];
    clock.setPaused(runtime(), true);
    realSeconds += c.away;
    clock.setPaused(runtime(), false);
    run("wait 1.5");
    EXPECT_EQ(run("state")["store"]["sessionCount"], before + (c.newSession ? 1 : 0));
  }
}

}  // namespace
}  // namespace mg::app
