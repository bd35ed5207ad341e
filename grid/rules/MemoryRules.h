#pragma once
#include "grid/rules/GridRules.h"

namespace mg::rules {

// Squares, Numbers and Colors: the targets flash, hide, and are found again. A level is
// several stages on one grid size, each a fresh board; `step` counts the stages played.
class MemoryRules : public GridRules {
 public:
  using GridRules::GridRules;
  void reshuffle(Table& t, RandomSource& random) const override;
  Counter counter(const Board& b, int32_t rightTaps, bool won) const override;

  // The stages of a level of this size and level divisor.
  static int32_t stageCount(int32_t columns, int32_t rows, int32_t level);

 protected:
  // The verdict on a cell judged right or wrong, with the stage rule on a right one.
  static Judgement judged(Board& b, int32_t cell, bool right);
  // The stage rule, at the tap that finds the stage's last target: the next stage (more
  // targets on wide grids) or, after the last stage, the won level.
  static Outcome stageRule(Board& b);
};

}  // namespace mg::rules
