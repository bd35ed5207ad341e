#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

// Civil time without the C library's locale and time-zone rules. Moments are ticks:
// 100 ns since 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
struct CivilTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  bool operator==(const CivilTime&) const = default;
};

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// One tick past 9999-12-31 23:59:59.9999999.
constexpr int64_t kMaxTicks = 3'155'378'976'000'000'000;

// Out-of-range fields are clamped to the calendar (year 1..9999, day within the month).
int64_t ticksFromCivil(const CivilTime& t);
// Ticks outside 0..kMaxTicks-1 are clamped.
CivilTime civilFromTicks(int64_t ticks);
bool isLeapYear(int year);
int daysInMonth(int year, int month);
int dayOfYear(const CivilTime& t);  // 1..366
int dayOfWeek(int64_t ticks);       // 0 = Sunday .. 6 = Saturday
int64_t ticksFromUnixSeconds(double unixSeconds);
int64_t ticksFromSeconds(double seconds);  // a duration, rounded to the nearest tick

std::string formatIso(int64_t ticks);  // "YYYY-MM-DDTHH:MM:SS"
// Accepts exactly "YYYY-MM-DDTHH:MM:SS" (a space instead of 'T' too) with valid fields.
std::optional<int64_t> parseIso(std::string_view text);

// A stored moment marked as local time: the UTC ticks with the top bit set, read as a signed
// number. Decoding gives the UTC ticks back (from either a marked or an unmarked value).
int64_t encodeLocalMoment(int64_t utcTicks);
int64_t decodeMoment(int64_t stored);

}  // namespace mg
