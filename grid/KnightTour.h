#pragma once
#include <vector>

namespace mg::knight {

// Squares are numbered in reading order: row · columns + column.

// The squares of a board of `columns` by `rows` from which an open knight's tour (every
// square visited once) exists. Boards with an odd number of squares give no tour from
// the colour that has fewer squares (a tour alternates colours and must start and end on
// the larger one); the other squares are searched. Kept per board size once computed.
const std::vector<bool>& openTourStarts(int columns, int rows);

// An open tour from `start` found by a search that tries the square with the fewest
// onward moves first; empty when there is none or the search gives up after `budget`
// steps (then `gaveUp` is set).
std::vector<int> findTour(int columns, int rows, int start, long budget, bool* gaveUp = nullptr);

}  // namespace mg::knight
