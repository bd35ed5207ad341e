#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/CalendarTime.h"

namespace mg {

// Moments kept in the store by the session records: the UTC ticks with the top bit set to
// mark a local time, written as a signed decimal (so the text is negative).
std::string storedMomentText(int64_t utcTicks);
// The UTC ticks of a stored moment; nullopt for text that is not a decimal 64-bit number.
std::optional<int64_t> readStoredMoment(std::string_view text);

// The key of the per-day session counter for a local date: "sessionOfDay_2024_36".
std::string sessionOfDayKey(const CivilTime& localDate);

// The local clock's ticks written as a decimal (the daily bonus's claim moment).
std::string localTicksText(int64_t localTicks);

}  // namespace mg
