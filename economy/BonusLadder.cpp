#include "economy/BonusLadder.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "economy/StoredMoment.h"
#include "engine/CalendarTime.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace mg::BonusLadder {

namespace {

constexpr const char* kOfferedDay = "DailyBonusDay";
constexpr const char* kClaimedDay = "DailyBonusDayComplited";
constexpr const char* kClaimDate = "DailyBonusDayComplitedDate";
// While the claim lies more than a day ahead of the clock: the moment it counts as made.
constexpr const char* kCountedFrom = "DailyBonusClaimCountedFrom";

// Days from the stored claim moment to now, negative when the moment lies ahead (the clock
// went back); none for text that is not a tick count. A plain count is local ticks; a
// negative one carries the local-time mark over UTC ticks.
std::optional<double> daysSinceClaim(const std::string& text) {
  int64_t stored = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, stored);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  const Platform& platform = Platform::current();
  const int64_t delta = stored >= 0 ? platform.localNowTicks() - stored : platform.utcNowTicks() - decodeMoment(stored);
  return static_cast<double>(delta) / static_cast<double>(kTicksPerDay);
}

bool claimDateDamaged(const KeyValueStore& store) {
  return store.hasKey(kClaimDate) && !daysSinceClaim(store.getString(kClaimDate));
}

void startOver(KeyValueStore& store) {
  StoreAction restart(store);
  store.deleteKey(kCountedFrom);
  store.deleteKey(kClaimDate);
  store.deleteKey(kClaimedDay);
  store.deleteKey(kOfferedDay);
}

}  // namespace

int offeredDay(const KeyValueStore& store) {
  const int day = store.getInt(kOfferedDay, 1);
  if (day < 1 || day > kDays || claimDateDamaged(store)) return 1;
  return day;
}

int claimedDay(const KeyValueStore& store) {
  const int day = store.getInt(kClaimedDay, 0);
  if (day < 0 || day > kDays || claimDateDamaged(store)) return 0;
  return day;
}

bool claimable(const KeyValueStore& store) { return claimedDay(store) != offeredDay(store); }

double secondsUntilClaim(const KeyValueStore& store) {
  if (claimable(store)) return 0;
  // Claimed with no moment to count from: no day will open by time alone.
  if (!store.hasKey(kClaimDate)) return std::numeric_limits<double>::infinity();
  const std::optional<double> elapsed = daysSinceClaim(store.getString(kClaimDate));
  if (!elapsed) return std::numeric_limits<double>::infinity();
  return std::max(0.0, (1.0 - *elapsed) * static_cast<double>(kTicksPerDay) / static_cast<double>(kTicksPerSecond));
}

void rollOver(KeyValueStore& store) {
  if (!store.hasKey(kClaimDate)) return;
  const std::string stored = store.getString(kClaimDate);
  std::optional<double> elapsed = daysSinceClaim(stored);
  if (!elapsed) {
    Log::warning("Daily bonus: the stored claim moment \"" + stored +
                 "\" is not a tick count; day 1 is offered until the next claim");
    return;
  }
  Log::debug("Daily bonus: " + std::to_string(*elapsed) + " days since the last claim");
  if (*elapsed < -1) {
    // More than a day ahead: made on a clock that was set ahead and has since been put
    // right, or the clock went back. Waiting for the clock to pass the claim could take
    // years, so the claim counts as made at the moment this was first seen, kept beside it.
    // The claim itself stays: should the clock come back near it, it counts again, so
    // moving the clock back and forth opens no more days than moving it on would.
    const std::optional<double> sinceCounted =
        store.hasKey(kCountedFrom) ? daysSinceClaim(store.getString(kCountedFrom)) : std::nullopt;
    if (!sinceCounted || *sinceCounted < -1) {
      Log::info("Daily bonus: the last claim lies " + std::to_string(static_cast<int64_t>(-*elapsed)) +
                " days ahead of the device clock (it was set ahead, or moved back); it counts as made today");
      store.setString(kCountedFrom, localTicksText(Platform::current().localNowTicks()));
      return;
    }
    elapsed = sinceCounted;
  } else if (store.hasKey(kCountedFrom)) {
    store.deleteKey(kCountedFrom);  // the clock is back near the claim, which counts again
  }
  if (*elapsed < 0) {
    Log::info("Daily bonus: the last claim lies ahead of the device clock (moved back?); no new day yet");
    return;
  }
  if (*elapsed > 2) {
    startOver(store);
    return;
  }
  if (*elapsed <= 1) return;
  const int day = offeredDay(store);
  if (store.getInt(kOfferedDay, 1) != day)
    Log::warning("Daily bonus: stored day " + std::to_string(store.getInt(kOfferedDay, 1)) +
                 " is outside 1..7; day 1 is offered");
  // Only a claimed day moves the ladder on; an unclaimed one stays on offer.
  if (claimedDay(store) != day) return;
  if (day + 1 > kDays) {
    startOver(store);
    return;
  }
  store.setInt(kOfferedDay, day + 1);
}

void recordClaim(KeyValueStore& store, int day) {
  if (store.hasKey(kCountedFrom)) store.deleteKey(kCountedFrom);
  store.setInt(kOfferedDay, day);
  store.setInt(kClaimedDay, day);
  store.setString(kClaimDate, localTicksText(Platform::current().localNowTicks()));
}

}  // namespace mg::BonusLadder
