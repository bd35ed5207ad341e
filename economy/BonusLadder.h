#pragma once

namespace mg {

class KeyValueStore;

// The daily bonus's keys, read soundly: the day on offer ("DailyBonusDay"), the last day
// claimed ("DailyBonusDayComplited"), the moment of that claim ("DailyBonusDayComplitedDate",
// local ticks) and, while that moment lies more than a day ahead of the clock, the moment
// the claim counts as made ("DailyBonusClaimCountedFrom"). A damaged value (a day outside
// 1..7, a claim moment that is not a number) reads as a ladder started over, so the bonus
// offers day 1 again instead of locking up; the next claim writes sound values over it.
namespace BonusLadder {

constexpr int kDays = 7;

// The day on offer, 1..7.
int offeredDay(const KeyValueStore& store);
// The last day claimed, 0 (none) to 7.
int claimedDay(const KeyValueStore& store);
bool claimable(const KeyValueStore& store);
// Seconds until a claim is due: 0 while the day on offer is unclaimed or once a day has
// passed since the last claim (the roll-over then opens the next day), else the time left
// of that day. A claim moment ahead of the clock counts from that moment, as the roll-over
// does. Infinite when no claim moment is stored to count from.
double secondsUntilClaim(const KeyValueStore& store);

// Moves the day on offer on by the time since the last claim: a day after a claim the
// next day opens, after two days the ladder starts over, after day 7 too. A claim moment
// later than now means the device clock went back: by up to a day (a time zone, summer
// time) no day opens until the clock has passed the claim moment by the normal day; by
// more (a clock that was set ahead, then put right) the claim counts as made at the moment
// that is first seen, so the next day opens a normal day later instead of once the clock
// reaches the claim; should the clock come back near the claim, the claim counts again.
void rollOver(KeyValueStore& store);

// Records a claim of `day` now. It writes the day on offer as well, which repairs a
// damaged one.
void recordClaim(KeyValueStore& store, int day);

}  // namespace BonusLadder
}  // namespace mg
