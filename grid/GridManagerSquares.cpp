// Squares, Numbers and Colors: flash the targets, hide them, find them again. A level is
// several stages on one grid size, each a fresh board.
#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"

namespace mg {

namespace {

// How many cells of `t` hold a value above zero.
int coloured(const std::vector<std::vector<int32_t>>& t) {
  int k = 0;
  for (const auto& col : t)
    for (int32_t v : col) k += v > 0 ? 1 : 0;
  return k;
}

}  // namespace

void GridManager::fillSquares() {
  const int x = size.x, y = size.y;
  for (auto& col : gridTemplate) std::fill(col.begin(), col.end(), 0);
  const int targets = std::min(count, x * y);
  if (targets < count) Log::error("GridManager: " + std::to_string(count) + " squares do not fit a " + SizeTxt() + " grid");
  for (int n = 0; n < targets; ++n) {
    int a, b;
    do {
      a = R(0, x);
      b = R(0, y);
    } while (gridTemplate[a][b] == 1);
    gridTemplate[a][b] = 1;
  }
  createCells(Type::Squares, false, false);
}

void GridManager::fillNumbers() {
  const int x = size.x, y = size.y;
  for (auto& col : gridTemplate) std::fill(col.begin(), col.end(), 0);
  std::vector<int> used;
  // Numbers run from 1 to x·y − 1, so at most x·y − 1 targets can be placed.
  const int targets = std::min(count, x * y - 1);
  if (targets < count) Log::error("GridManager: " + std::to_string(count) + " numbers do not fit a " + SizeTxt() + " grid");
  for (int n = 0; n < targets; ++n) {
    int a, b;
    do {
      a = R(0, x);
      b = R(0, y);
    } while (gridTemplate[a][b] > 0);
    int v;
    do {
      v = R(1, x * y);
    } while (std::find(used.begin(), used.end(), v) != used.end());
    used.push_back(v);
    gridTemplate[a][b] = v;
  }
  createCells(Type::Numbers, false, false);
}

// Colours from the palette on random cells, exactly `count` of them: the walk colours
// the first cells in reading order, the free-swap shuffle scatters them, and the top-up
// gives uncoloured cells a real colour (1 .. P − 1) until the count is met.
void GridManager::fillColors() {
  const int x = size.x, y = size.y;
  const int P = paletteSize();
  if (P < 2) {
    Log::error("GridManager: the Colors palette needs at least two swatches; the board stays uncoloured");
    for (auto& col : gridTemplate) std::fill(col.begin(), col.end(), 0);
    createCells(Type::Colors, false, false);
    return;
  }
  const int targets = std::min(count, x * y);
  int k = 0;
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j) {
      gridTemplate[i][j] = k < targets ? R(0, x * y) % P : 0;
      if (gridTemplate[i][j] > 0) ++k;
    }
  randomUpdateSquares();
  for (k = coloured(gridTemplate); k < targets; ++k) {
    int a, b;
    do {
      a = R(0, x);
      b = R(0, y);
    } while (gridTemplate[a][b] != 0);
    gridTemplate[a][b] = R(1, P);
  }
  createCells(Type::Colors, false, false);
}

// The stage rule is applied at the tap that finds the last target; this step starts the
// next stage or finishes the level once the mark is shown.
void GridManager::isSuccessSquares() { applyOutcome(); }
void GridManager::isSuccessNumbers() { isSuccessSquares(); }
void GridManager::isSuccessColors() { isSuccessSquares(); }

}  // namespace mg
