/*
 * Checks how sessions are counted and how moments are stored as text, using a simulated clock
 * instead of real time. Each session test calls start(), then steps past the 1 s delay after which
 * the session is counted and announced. The fixture collects these announcements, and the tests
 * compare them with the keys in the store. Leaving and returning goes through the pause calls,
 * with the clock moved in between.
 */
#include <limits>
#include <vector>

#include "EconomyFixture.h"
#include "economy/SessionManager.h"
#include "economy/StoredMoment.h"

namespace mg {
namespace {

// 2024-02-05 14:30:00 local time, one hour east of UTC.
constexpr int64_t kUtcTicks = 638'427'366'000'000'000;
constexpr int64_t kLocalTicks = 638'427'402'000'000'000;

TEST(StoredMomentTest, FixedVectors) {
  // The text is the tick count minus 2^63: 638427366000000000 - 9223372036854775808 =
  // -8584944670854775808.
  EXPECT_EQ(storedMomentText(kUtcTicks), "-8584944670854775808");
  EXPECT_EQ(readStoredMoment("-8584944670854775808"), kUtcTicks);
  EXPECT_EQ(readStoredMoment(storedMomentText(kUtcTicks + 1)), kUtcTicks + 1);
  // Days count from 1 within the year: 31 for January plus 5 gives 36.
  EXPECT_EQ(sessionOfDayKey(civilFromTicks(kLocalTicks)), "sessionOfDay_2024_36");
  EXPECT_EQ(sessionOfDayKey(CivilTime{2024, 12, 31}), "sessionOfDay_2024_366");
  EXPECT_EQ(localTicksText(kLocalTicks), "638427402000000000");
  // Trailing characters and a number too large for 64 bits are refused, not cut short.
  for (const char* bad : {"", "abc", "12 ", "99999999999999999999"}) EXPECT_FALSE(readStoredMoment(bad)) << bad;
}

class SessionTest : public EconomyFixture {
 protected:
  SessionTest() {
    // Set before any test calls start(), which already stores the first open date from this clock.
    platform.setUtcOffsetSeconds(3600);
    platform.setClockUtc(kUtcTicks);
    link = EventLink(SessionManager::OnSessionUpdatedEvent, [this](const SessionInfo& i) { infos.push_back(i); });
  }
  // The app in the background for `seconds` of device time, then back.
  void background(double seconds) {
    runtime.pause(true);
    // Only the clock moves here and no frame runs, so callers must step afterwards to see a new
    // session.
    platform.advanceClock(seconds);
    runtime.pause(false);
  }
  std::string todayKey() { return sessionOfDayKey(civilFromTicks(platform.localNowTicks())); }
  std::vector<SessionInfo> infos;
  EventLink link;
};

TEST_F(SessionTest, FreshInstallCountsTheFirstSessionAsTwo) {
  start();
  EXPECT_EQ(store.getString("firstOpenDate"), storedMomentText(platform.utcNowTicks()));  // at start
  // Stops one frame short of the 1 s delay.
  step(1 - kFrame - 1e-9);
  EXPECT_TRUE(infos.empty());
  step(kFrame);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].sessionCount, 2);
  EXPECT_EQ(infos[0].sessionOfDay, 1);
  EXPECT_EQ(infos[0].durationSinceLastAccessed.count(), 0);
  EXPECT_EQ(store.getInt("sessionCount"), 2);
  EXPECT_EQ(store.getInt("sessionOfDay_2024_36"), 1);
}

TEST_F(SessionTest, ASessionCountAtTheTopOfTheRangeStaysThere) {
  store.setInt("sessionCount", std::numeric_limits<int>::max());
  start();
  step(1.5);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].sessionCount, std::numeric_limits<int>::max());
  EXPECT_EQ(store.getInt("sessionCount"), std::numeric_limits<int>::max());
}

TEST_F(SessionTest, BackgroundShorterThanTenSecondsContinuesTheSession) {
  const struct {
    double away;
    bool newSession;
  } cases[] = {{5, false}, {9.99, false}, {10, true}, {15, true}};
  start();
  step(1.5);
  ASSERT_EQ(infos.size(), 1u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    infos.clear();
    const int count = store.getInt("sessionCount");
    const int today = store.getInt(todayKey());
    background(c.away);
    // Each pause must overwrite the moment left by the case before: measured from the first one,
    // 9.99 s would read as 5 + 1.5 + 9.99 = 16.49 s and start a session.
    EXPECT_EQ(store.hasKey("lastPauseTime"), true);
    step(1.5);
    EXPECT_EQ(infos.size(), c.newSession ? 1u : 0u);
    EXPECT_EQ(store.getInt("sessionCount"), count + (c.newSession ? 1 : 0));
    EXPECT_EQ(store.getInt(todayKey()), today + (c.newSession ? 1 : 0));
    EXPECT_EQ(store.hasKey("lastPauseTime"), !c.newSession);
  }
}

TEST_F(SessionTest, AwayTimeRunsFromLeavingToTheSessionStart) {
  start();
  step(1.5);
  background(15);
  step(1.5);
  ASSERT_EQ(infos.size(), 2u);
  // 15 s away plus the 1 s delay, exact to the frame that ran the delayed call.
  const double seconds = static_cast<double>(infos[1].durationSinceLastAccessed.count()) / kTicksPerSecond;
  EXPECT_NEAR(seconds, 16.0, 1.0 / 60 + 1e-6);
}

TEST_F(SessionTest, EachDayHasItsOwnCounterAndQuitRecordsTheLastAccess) {
  start();
  step(1.5);
  runtime.quit();
  EXPECT_EQ(store.getString("lastAccessedDate"), storedMomentText(platform.utcNowTicks()));
  background(24 * 3600);
  step(1.5);
  EXPECT_EQ(store.getInt("sessionOfDay_2024_36"), 1);
  EXPECT_EQ(store.getInt("sessionOfDay_2024_37"), 1);
  EXPECT_EQ(store.getInt("sessionCount"), 3);
}

TEST_F(SessionTest, DamagedPauseMomentStartsANewSession) {
  start();
  step(1.5);
  // The clock does not move during this pause, so a readable moment would continue the session.
  runtime.pause(true);
  store.setString("lastPauseTime", "not a moment");
  runtime.pause(false);
  step(1.5);
  EXPECT_EQ(infos.size(), 2u);
}

}  // namespace
}  // namespace mg
