/*
 * Checks the conversions between calendar fields, ISO text, Unix seconds and 64-bit ticks, where
 * one tick is 100 nanoseconds and zero is the start of year 1. Fixed reference values anchor the
 * scale, and a walk over four centuries then shows that consecutive days are exactly one day
 * apart. The remaining tests cover day numbers, strict parsing, rounding, the mark for local
 * moments and clamping at the limits. The functions are called without any setup, so the tests do
 * not depend on their order.
 */
#include <gtest/gtest.h>

#include "engine/CalendarTime.h"

namespace {

using mg::CivilTime;

// Reference ticks computed independently (Python's datetime).
TEST(CalendarTime, KnownMomentsMatchTicks) {
  struct Case {
    CivilTime civil;
    int64_t ticks;
  };
  // The second case shows the scale: 1 second is 10,000,000 ticks and 5 milliseconds add 50,000.
  // The seventh field is therefore milliseconds, and it is zero when left out.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0},
      {{1, 1, 1, 0, 0, 1, 5}, 10'050'000},
      {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000},
      {{2000, 2, 29, 23, 59, 59}, 630'874'655'990'000'000},
      {{2024, 1, 1, 12, 0, 0}, 638'397'072'000'000'000},
      {{2024, 12, 31, 0, 0, 0}, 638'712'000'000'000'000},
      {{9999, 12, 31, 23, 59, 59, 999}, 3'155'378'975'999'990'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(mg::formatIso(c.ticks));
    // Both directions are compared with the reference value, since a round trip alone would miss
    // an error that cancels itself out.
    EXPECT_EQ(mg::ticksFromCivil(c.civil), c.ticks);
    EXPECT_EQ(mg::civilFromTicks(c.ticks), c.civil);
  }
  EXPECT_EQ(mg::kUnixEpochTicks, mg::ticksFromCivil({1970, 1, 1, 0, 0, 0}));
}

TEST(CalendarTime, EveryDayOfFourCenturiesRoundTripsAndFollowsTheLastOne) {
  // Covers 1900 (not leap), 2000 (leap), 2100 (not leap) and every ordinary leap year between.
  int64_t previous = mg::ticksFromCivil({1799, 12, 31, 6, 30, 15});
  // Counted inside the loop, so the leap day of 2000 is proved by the days actually visited as
  // well as by `daysInMonth`.
  int daysIn2000 = 0;
  for (int year = 1800; year <= 2200; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= mg::daysInMonth(year, month); ++day) {
        const CivilTime civil{year, month, day, 6, 30, 15};
        const int64_t ticks = mg::ticksFromCivil(civil);
        // `previous` starts on the last day of 1799, so even the first pass has a neighbour. The
        // time of day is fixed, so a skipped or repeated date shows up as a difference other than
        // one day.
        ASSERT_EQ(ticks - previous, mg::kTicksPerDay) << year << "-" << month << "-" << day;
        ASSERT_EQ(mg::civilFromTicks(ticks), civil);
        previous = ticks;
        if (year == 2000) ++daysIn2000;
      }
    }
  }
  EXPECT_EQ(daysIn2000, 366);
  EXPECT_EQ(mg::daysInMonth(1900, 2), 28);
  EXPECT_EQ(mg::daysInMonth(2100, 2), 28);
  EXPECT_EQ(mg::daysInMonth(2024, 2), 29);
}

TEST(CalendarTime, DayOfYearAndDayOfWeek) {
  struct Case {
    CivilTime civil;
    int dayOfYear;
    int dayOfWeek;  // 0 = Sunday
  };
  // Day of year starts at 1. March 1 shows the leap rule: 31 + 29 + 1 = 61 in 2024 and 2000, but
  // 31 + 28 + 1 = 60 in 1900.
  const Case cases[] = {
      {{2024, 12, 31, 23, 0, 0}, 366, 2}, {{2023, 12, 31, 0, 0, 0}, 365, 0}, {{2024, 2, 5, 0, 0, 0}, 36, 1},
      {{2024, 3, 1, 0, 0, 0}, 61, 5},     {{1900, 3, 1, 0, 0, 0}, 60, 4},    {{2000, 3, 1, 0, 0, 0}, 61, 3},
      {{1, 1, 1, 0, 0, 0}, 1, 1},         {{1970, 1, 1, 0, 0, 0}, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(mg::formatIso(mg::ticksFromCivil(c.civil)));
    EXPECT_EQ(mg::dayOfYear(c.civil), c.dayOfYear);
    EXPECT_EQ(mg::dayOfWeek(mg::ticksFromCivil(c.civil)), c.dayOfWeek);
  }
}

TEST(CalendarTime, IsoTextParsesStrictlyAndFormatsBack) {
  const char* valid[] = {"2024-02-29T08:05:09", "0001-01-01T00:00:00", "9999-12-31T23:59:59", "1999-12-31T23:59:59"};
  for (const char* text : valid) {
    const auto ticks = mg::parseIso(text);
    ASSERT_TRUE(ticks) << text;
    EXPECT_EQ(mg::formatIso(*ticks), text);
  }
  // A space is accepted in place of the T, but `formatIso` writes the T, so such text does not
  // come back unchanged.
  EXPECT_EQ(mg::parseIso("2024-02-29 08:05:09"), mg::parseIso("2024-02-29T08:05:09"));

  // Besides impossible dates and times, the list refuses missing leading zeros, a trailing zone
  // letter, other separators and a sign where a digit belongs.
  const char* invalid[] = {"",
                           "2023-02-29T00:00:00",  // not a leap year
                           "2024-13-01T00:00:00", "2024-00-10T00:00:00", "2024-04-31T00:00:00", "2024-01-01T24:00:00",
                           "2024-01-01T00:60:00", "2024-01-01T00:00:60", "0000-01-01T00:00:00", "2024-1-01T00:00:00",
                           "2024-01-01T00:00:00Z", "2024/01/01T00:00:00", "2024-01-01T0a:00:00", "+024-01-01T00:00:00"};
  for (const char* text : invalid) EXPECT_FALSE(mg::parseIso(text)) << text;
}

TEST(CalendarTime, UnixSecondsDurationsAndStoredMoments) {
  EXPECT_EQ(mg::ticksFromUnixSeconds(0), mg::kUnixEpochTicks);
  EXPECT_EQ(mg::ticksFromUnixSeconds(1'704'110'400.25), 638'397'072'002'500'000);  // 2024-01-01 12:00:00.25
  // 10,000,000 / 60 is 166,666.67, so the result must be rounded to the nearest tick; truncation
  // would give 166,666.
  EXPECT_EQ(mg::ticksFromSeconds(1.0 / 60.0), 166'667);
  EXPECT_EQ(mg::ticksFromSeconds(-2.5), -25'000'000);

  const int64_t utc = 638'397'072'000'000'000;
  const int64_t stored = mg::encodeLocalMoment(utc);
  EXPECT_LT(stored, 0);  // the local mark is the sign bit
  EXPECT_EQ(mg::decodeMoment(stored), utc);
  // Decoding a value without the mark leaves it as it is, so decoding twice does no harm.
  EXPECT_EQ(mg::decodeMoment(mg::decodeMoment(stored)), utc);
}

TEST(CalendarTime, OutOfRangeInputIsClampedNotWrapped) {
  // Ticks below zero become the first moment, and ticks past the maximum stay in year 9999. A day
  // beyond the end of its month becomes the last one, so February 31, 2023 reads as February 28.
  EXPECT_EQ(mg::civilFromTicks(-5), (CivilTime{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(mg::civilFromTicks(mg::kMaxTicks + 100).year, 9999);
  EXPECT_EQ(mg::ticksFromCivil({2023, 2, 31, 0, 0, 0}), mg::ticksFromCivil({2023, 2, 28, 0, 0, 0}));
}

}  // namespace
