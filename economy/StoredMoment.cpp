/*
 * Converts moments and local dates to the texts used in the store, leaving the bit marking to the
 * calendar code.
 */
#include "economy/StoredMoment.h"

#include <charconv>

namespace mg {

std::string storedMomentText(int64_t utcTicks) { return std::to_string(encodeLocalMoment(utcTicks)); }

std::optional<int64_t> readStoredMoment(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number: trailing characters, as in "12x", or a value beyond 64 bits
  // give nullopt.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return decodeMoment(value);
}

std::string sessionOfDayKey(const CivilTime& localDate) {
  return "sessionOfDay_" + std::to_string(localDate.year) + "_" + std::to_string(dayOfYear(localDate));
}

std::string localTicksText(int64_t localTicks) { return std::to_string(localTicks); }

}  // namespace mg
