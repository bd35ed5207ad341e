// The Schulte table: 1 .. x·y (or the letters of an alphabet) scattered over the grid,
// tapped in order.
#include "grid/GridItem.h"
#include "grid/GridManager.h"

namespace mg {

void GridManager::fillST() {
  const int x = size.x, y = size.y;
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j) gridTemplate[i][j] = 1 + i * y + j;
  randomUpdateSquares();
  createCells(Type::ST, false, false);
  number.clear();
  for (int v = 1; v <= x * y; ++v) number.push_back(v);
  step = 0;
  BoardTakesTaps();  // every cell takes a tap from its deal on
}

void GridManager::isSuccessST() { applyOutcome(); }

}  // namespace mg
