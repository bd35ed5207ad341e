#pragma once
#include "grid/rules/GridRules.h"

namespace mg::rules {

// A fresh draw: a new generator seeded from a new random identifier, one integer in
// [lo, hi), then dropped.
int fresh(RandomSource& random, int lo, int hi);

// A table of `columns` by `rows` counting up from `first` in cell order.
Table counting(int32_t columns, int32_t rows, int32_t first);
Table zeros(int32_t columns, int32_t rows);

// The two shuffles of a table the kinds share; both make exactly columns·rows swap
// attempts with fresh draws. Free swaps exchange any two cells, possibly the same one;
// the other never touches the last (bottom-right) cell.
void freeSwaps(Table& t, RandomSource& random);
void swapsKeepingLast(Table& t, RandomSource& random);

// The index of the unfound cell with a value above zero that has the smallest value, or
// -1; and all of them, in cell order.
int32_t smallestTarget(const Board& b);
std::vector<int32_t> targets(const Board& b);

}  // namespace mg::rules
