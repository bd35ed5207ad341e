#pragma once
#include <cstdint>

namespace mg::rules {

// Where the keyboard focus goes on a board of `columns` x `rows` cells (numbered in
// reading order) from `cell`, moved `dx` columns right and `dy` rows down: cell by cell,
// wrapping round at the board's edges, so every cell is reached from every other.
int32_t focusStep(int32_t columns, int32_t rows, int32_t cell, int32_t dx, int32_t dy);

}  // namespace mg::rules
