/*
 * Converts between ticks and calendar fields by way of a day count: daysFromCivil and
 * civilFromDays are inverses, and the time of day is the remainder after whole days. The
 * conversions clamp input that is out of range, whereas parseIso rejects it first, so a bad date
 * in a text is not silently moved to a valid one. The last two functions add and remove the mark
 * on stored moments.
 */
#include "engine/CalendarTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mg {
namespace {

constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr uint64_t kLocalMark = 0x8000'0000'0000'0000ULL;
// Clears the top two bits, not just the mark. No tick count is damaged, as kMaxTicks is below
// 2^62.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;

// Days from 0001-01-01 to the given date (proleptic Gregorian), by whole 400-year eras.
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end; January and February
  // therefore belong to the year before.
  y -= m <= 2;
  const int64_t era = y / 400;  // y >= 0 here
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
  // April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Day 0 of this count is 0000-03-01; 0001-01-01 is 306 days later.
  return era * 146097 + doe - 306;
}

void civilFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t z = days + 306;
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. For the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999, which gives year 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Reverses the month formula: day 31 gives (155 + 2) / 153 = 1, so April, and the next line
  // makes it the 1st.
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  month = std::clamp(month, 1, 12);
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t ticksFromCivil(const CivilTime& t) {
  const int year = std::clamp(t.year, 1, 9999);
  const int month = std::clamp(t.month, 1, 12);
  // Clamped last because its limit depends on the year and month: 2023-02-31 becomes 2023-02-28.
  const int day = std::clamp(t.day, 1, daysInMonth(year, month));
  const int64_t days = daysFromCivil(year, month, day);
  return days * kTicksPerDay + std::clamp(t.hour, 0, 23) * kTicksPerHour + std::clamp(t.minute, 0, 59) * kTicksPerMinute +
         std::clamp(t.second, 0, 59) * kTicksPerSecond + std::clamp(t.millisecond, 0, 999) * kTicksPerMillisecond;
}

CivilTime civilFromTicks(int64_t ticks) {
  ticks = std::clamp<int64_t>(ticks, 0, kMaxTicks - 1);
  CivilTime t;
  civilFromDays(ticks / kTicksPerDay, t.year, t.month, t.day);
  int64_t rest = ticks % kTicksPerDay;
  t.hour = static_cast<int>(rest / kTicksPerHour);
  rest %= kTicksPerHour;
  t.minute = static_cast<int>(rest / kTicksPerMinute);
  rest %= kTicksPerMinute;
  t.second = static_cast<int>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  t.millisecond = static_cast<int>(rest / kTicksPerMillisecond);
  return t;
}

int dayOfYear(const CivilTime& t) {
  const int year = std::clamp(t.year, 1, 9999);
  const int month = std::clamp(t.month, 1, 12);
  const int day = std::clamp(t.day, 1, daysInMonth(year, month));
  // 5 February 2024 is 35 days after 1 January, so the result is 36.
  return static_cast<int>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1)) + 1;
}

int dayOfWeek(int64_t ticks) {
  // 0001-01-01 was a Monday.
  ticks = std::clamp<int64_t>(ticks, 0, kMaxTicks - 1);
  // The + 1 turns day 0 into 1, Monday, and day 6 into 0, Sunday.
  return static_cast<int>((ticks / kTicksPerDay + 1) % 7);
}

int64_t ticksFromSeconds(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Clamped while still a double, since converting a value outside the int64_t range is undefined.
  // NaN and infinity have already become 0.
  return static_cast<int64_t>(std::clamp(ticks, -static_cast<double>(kMaxTicks), static_cast<double>(kMaxTicks)));
}

int64_t ticksFromUnixSeconds(double unixSeconds) {
  return std::clamp<int64_t>(kUnixEpochTicks + ticksFromSeconds(unixSeconds), 0, kMaxTicks - 1);
}

std::string formatIso(int64_t ticks) {
  const CivilTime t = civilFromTicks(ticks);
  // Ample room: civilFromTicks keeps the year within four digits, so the text has 19 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::optional<int64_t> parseIso(std::string_view text) {
  // Layout: YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19) return std::nullopt;
  // Returns -1 for a non-digit, which the range tests below reject because no field may be
  // negative.
  auto number = [&](size_t from, size_t count) -> int {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  CivilTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || t.hour < 0 ||
      t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  return ticksFromCivil(t);
}

int64_t encodeLocalMoment(int64_t utcTicks) {
  const uint64_t ticks = static_cast<uint64_t>(std::clamp<int64_t>(utcTicks, 0, kMaxTicks - 1));
  // The clamped ticks leave the top bit free; setting it makes the signed result negative.
  return static_cast<int64_t>(ticks | kLocalMark);
}

int64_t decodeMoment(int64_t stored) {
  const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(stored) & kTicksMask);
  // 62 bits can hold more than kMaxTicks, so a damaged value still has to be clamped after
  // masking.
  return std::clamp<int64_t>(ticks, 0, kMaxTicks - 1);
}

}  // namespace mg
