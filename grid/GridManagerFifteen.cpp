// Fifteen: numbered tiles and one gap in the bottom-right corner; slide tiles into the
// gap until they stand in reading order.
#include <algorithm>
#include <utility>
#include <vector>

#include "grid/GridItem.h"
#include "grid/GridManager.h"

namespace mg {

namespace {

// Parity of the permutation of the values in reading order (the gap excluded).
bool isOddPermutation(std::vector<int32_t> v) {
  bool odd = false;
  for (size_t i = 0; i < v.size(); ++i)
    while (v[i] != static_cast<int32_t>(i) + 1) {
      std::swap(v[i], v[static_cast<size_t>(v[i] - 1)]);
      odd = !odd;
    }
  return odd;
}

}  // namespace

// With the gap in its home corner a board can be solved exactly when its tiles form an
// even permutation; an odd deal gets one more exchange of two tiles.
void GridManager::makeSolvable() {
  const int x = size.x, y = size.y;
  if (x * y < 3) return;
  // The value at [i][j] becomes child i·y + j, which is its reading position on screen.
  std::vector<int32_t> tiles;
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j)
      if (!(i == x - 1 && j == y - 1)) tiles.push_back(gridTemplate[i][j]);
  if (!isOddPermutation(tiles)) return;
  // Exchange the first two tiles in reading order.
  std::swap(gridTemplate[0][0], y > 1 ? gridTemplate[0][1] : gridTemplate[1][0]);
}

void GridManager::dealFifteen() {
  const int x = size.x, y = size.y;
  gridTemplate.assign(static_cast<size_t>(std::max(x, 0)), std::vector<int32_t>(static_cast<size_t>(std::max(y, 0)), 0));
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j) gridTemplate[i][j] = 1 + i * y + j;
  randomUpdateSequence();
  makeSolvable();
}

void GridManager::fillFifteen() {
  gridItems.clear();
  dealFifteen();
  createCells(Type::Fifteen, true, false);
}

void GridManager::isSuccessFifteen() { applyOutcome(); }

}  // namespace mg
