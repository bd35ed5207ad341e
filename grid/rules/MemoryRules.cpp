/*
 * Judges taps and moves the stage on: `judged` marks the cell, then `stageRule` counts it.
 * `stageCount` replays that rule without a board, so the two must change together.
 */
#include "grid/rules/MemoryRules.h"

#include <algorithm>

#include "grid/rules/Deal.h"

namespace mg::rules {

void MemoryRules::reshuffle(Table& t, RandomSource& random) const { freeSwaps(t, random); }

Judgement MemoryRules::judged(Board& b, int32_t cell, bool right) {
  // `stageRule` counts found cells, so the mark comes first.
  b.found[cell] = right;
  if (!right) return {Verdict::Wrong};
  return {Verdict::Right, stageRule(b)};
}

Outcome MemoryRules::stageRule(Board& b) {
  const int32_t x = b.columns, y = b.rows, found = b.foundCount();
  if (b.settled || found != b.count) return Outcome::None;
  ++b.step;
  const int32_t r = (b.step / std::max(1, b.level)) % y;
  if (r != 0 || (x >= 4 && found < (x * y - y) / 2)) {
    if (x >= 4) b.count = found + 1;
    return Outcome::NextStage;
  }
  b.count = 3;
  ++b.level;
  return Outcome::Won;
}

// For 4x4 at level 1 the stages have 3, 4, 5 and 6 targets; at s = 4, r is 0 and 6 is not below
// (16 - 4) / 2, so it returns 4.
int32_t MemoryRules::stageCount(int32_t x, int32_t y, int32_t level) {
  if (x <= 0 || y <= 0) return 1;
  int32_t targets = 3;
  for (int32_t s = 1; s < 100000; ++s) {
    const int32_t r = (s / std::max(1, level)) % y;
    if (r != 0 || (x >= 4 && targets < (x * y - y) / 2)) {
      if (x >= 4) targets += 1;
      continue;
    }
    return s;
  }
  return 1;
}

Counter MemoryRules::counter(const Board& b, int32_t, bool won) const {
  const int32_t total = stageCount(b.columns, b.rows, b.level);
  return {won ? total : std::min(b.step + 1, total), total, CounterWord::Stage};
}

}  // namespace mg::rules
