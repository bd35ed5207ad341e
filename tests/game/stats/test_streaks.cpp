#include <algorithm>
#include <string>
#include <vector>

#include "engine/CalendarTime.h"
#include "engine/Log.h"
#include "stats/Statistics.h"
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

// 2024-03-10 10:00 local time, two hours east of UTC.
const int64_t kMorning = ticksFromCivil(CivilTime{2024, 3, 10, 10, 0, 0});

class StreakTest : public GameFixture {
 protected:
  StreakTest() {
    platform.setUtcOffsetSeconds(7200);
    platform.setClockLocal(kMorning);
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    start();
  }
  Statistics& stats() { return Statistics::Instance(); }
  // Moves the device clock by whole days (negative: back).
  void days(double n) { platform.advanceClock(n * 86400); }
  void win() { stats().recordGridWin("Squares", "3x3", -1, 0); }
  nlohmann::ordered_json report() { return stats().report(); }
  int shown(const char* key) { return report()[key].get<int>(); }
};

// Each case is a timeline of steps: +N moves the clock N days, W records a win.
TEST_F(StreakTest, DaysAndStreaksFollowTheLocalCalendar) {
  struct Case {
    const char* name;
    std::vector<double> clockMoves;  // days before each win; the last entry is a move without a win
    int daysPlayed, current, longest;
  };
  const Case cases[] = {
      {"three consecutive days", {0, 1, 1, 0}, 3, 3, 3},
      {"yesterday's run still counts today", {0, 1, 1, 1}, 3, 3, 3},
      {"a day without a win ends it", {0, 1, 1, 2}, 3, 0, 3},
      {"a gap day starts over", {0, 1, 2, 0}, 3, 1, 2},
      {"two wins on one day are one day", {0, 0, 1, 0}, 2, 2, 2},
      {"the clock moved back counts no day", {0, 1, -1, -3, 0}, 2, 2, 2},
      {"back and forth again adds nothing", {0, 1, -1, 1, 0}, 2, 2, 2},
      {"after the clock comes past, days count again", {0, 1, -1, 2, 0}, 3, 3, 3},
      {"back three days, then a day at a time goes on from the last day", {0, 1, -3, 1, 0}, 3, 3, 3},
      {"back two days and forth again adds and breaks nothing", {0, 1, -2, 2, 0}, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.deleteKey("statsTotals");
    store.deleteKey("statsDays");
    platform.setClockLocal(kMorning);
    for (size_t i = 0; i + 1 < c.clockMoves.size(); ++i) {
      days(c.clockMoves[i]);
      win();
    }
    days(c.clockMoves.back());
    EXPECT_EQ(shown("daysPlayed"), c.daysPlayed);
    EXPECT_EQ(shown("currentStreak"), c.current);
    EXPECT_EQ(shown("longestStreak"), c.longest);
  }
}

// The day turns at local midnight, not at UTC midnight (two hours earlier here).
TEST_F(StreakTest, TheDayTurnsAtLocalMidnight) {
  platform.setClockLocal(ticksFromCivil(CivilTime{2024, 3, 10, 23, 59, 0}));
  win();
  platform.advanceClock(60);  // 00:00 local, 22:00 UTC the day before
  stats().recordWordSolved();
  EXPECT_EQ(shown("daysPlayed"), 2);
  EXPECT_EQ(shown("currentStreak"), 2);
  platform.setClockLocal(ticksFromCivil(CivilTime{2024, 3, 11, 1, 59, 0}));  // 23:59 UTC
  win();
  EXPECT_EQ(shown("daysPlayed"), 2);
}

TEST_F(StreakTest, TheChartHoldsTheLastThirtyDaysTodayLast) {
  win();
  win();
  days(1);
  win();
  days(3);
  auto chart = report()["lastDays"];
  ASSERT_EQ(chart.size(), 30u);
  EXPECT_EQ(chart[29], 0);  // today: nothing yet
  EXPECT_EQ(chart[27], 0);
  EXPECT_EQ(chart[26], 1);
  EXPECT_EQ(chart[25], 2);
  // A win while the clock is behind the last win day counts on that day.
  days(-10);
  win();
  chart = report()["lastDays"];
  EXPECT_EQ(chart[29], 2);
  EXPECT_EQ(chart[28], 2);
  // Thirty days on, the old days have left the chart.
  days(40);
  win();
  chart = report()["lastDays"];
  int total = 0;
  for (const auto& v : chart) total += v.get<int>();
  EXPECT_EQ(total, 1);
  EXPECT_EQ(chart[29], 1);
}

// Days won on a clock years ahead, then the clock put right: the last win day counts as
// today (with a log line), so the streak and the chart go on from today instead of every
// later win piling onto a day years away.
TEST_F(StreakTest, WinsOnAClockYearsAheadCountAsTodayOnceTheClockIsRight) {
  std::vector<std::string> lines;
  const int sink = Log::addSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  platform.setClockLocal(ticksFromCivil(CivilTime{2029, 6, 1, 10, 0, 0}));
  win();
  days(1);
  win();
  platform.setClockLocal(kMorning);
  // Shown before the next win: the streak holds, the chart ends today.
  EXPECT_EQ(shown("currentStreak"), 2);
  auto chart = report()["lastDays"];
  EXPECT_EQ(chart[29], 1);
  EXPECT_EQ(chart[28], 1);
  win();  // the same day as the last win: no new day
  EXPECT_EQ(shown("daysPlayed"), 2);
  days(1);
  win();
  days(1);
  win();
  EXPECT_EQ(shown("daysPlayed"), 4);
  EXPECT_EQ(shown("currentStreak"), 4);
  EXPECT_EQ(shown("longestStreak"), 4);
  chart = report()["lastDays"];
  EXPECT_EQ(chart[29], 1);
  EXPECT_EQ(chart[28], 1);
  EXPECT_EQ(chart[27], 2);
  EXPECT_EQ(chart[26], 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("ahead of the device clock") != std::string::npos; }),
            1);
  Log::removeSink(sink);
}

TEST_F(StreakTest, BestTimesKeepTheLowestPerSize) {
  EXPECT_FALSE(stats().bestTime("ST", "3x3"));
  EXPECT_TRUE(stats().recordGridWin("ST", "3x3", 12.5, 1));
  EXPECT_FALSE(stats().recordGridWin("ST", "3x3", 13, 0));
  EXPECT_TRUE(stats().recordGridWin("ST", "3x3", 9.25, 0));
  EXPECT_TRUE(stats().recordGridWin("ST", "4x4", 30, 2));
  EXPECT_FALSE(stats().recordGridWin("ST", "4x4", -1, 0));  // not timed
  EXPECT_EQ(stats().bestTime("ST", "3x3"), 9.25);
  EXPECT_EQ(stats().bestTime("ST", "4x4"), 30);
  const auto st = report()["kinds"]["ST"];
  EXPECT_EQ(st["won"], 5);
  EXPECT_EQ(st["errors"], 3);
}

// A damaged key starts its part from zero with a log line; the others and play go on.
TEST_F(StreakTest, ADamagedStatisticStartsFromZero) {
  win();
  stats().recordGridWin("ST", "3x3", 10, 0);
  Log::setQuiet(true);
  for (const char* bad : {"{", "[]", "{\"daysPlayed\":-4}", "{\"kinds\":{\"Squares\":{\"won\":\"x\"}}}", "7"}) {
    SCOPED_TRACE(bad);
    store.setString("statsTotals", bad);
    const auto r = report();
    EXPECT_EQ(r["daysPlayed"], 0);
    EXPECT_TRUE(r["kinds"]["ST"]["best"].contains("3x3"));  // the bests are kept
    EXPECT_EQ(r["lastDays"][29], 2);
  }
  store.setInt("statsBests", 5);  // a key of the wrong kind
  store.setString("statsDays", "{\"day\":5,\"wins\":[1,2]}");
  EXPECT_FALSE(stats().bestTime("ST", "3x3"));
  EXPECT_EQ(report()["lastDays"][29], 0);
  Log::setQuiet(false);
  win();  // play goes on and writes sound values over the damaged ones
  const auto r = report();
  EXPECT_EQ(r["daysPlayed"], 1);
  EXPECT_EQ(r["lastDays"][29], 1);
  EXPECT_EQ(r["kinds"]["Squares"]["won"], 1);
  EXPECT_EQ(StatsRecord::load(store).damaged, 0u);  // every damaged key was written over
}

}  // namespace
}  // namespace mg
