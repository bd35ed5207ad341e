// FindPair: every picture lies on exactly two cards; turn two at a time.
#include "grid/GridItem.h"
#include "grid/GridManager.h"

namespace mg {

void GridManager::fillFindPair() {
  const int x = size.x, y = size.y;
  const int h = x * y / 2;
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j) gridTemplate[i][j] = 1 + i * y + j;
  randomUpdateSequence();
  // Template values k and k + h become the same card value.
  createCells(Type::FindPair, false, true, h > 0 ? h : 1);
  BoardTakesTaps();  // every card takes a tap from its deal on
}

void GridManager::isSuccessFindPair() { applyOutcome(); }

}  // namespace mg
