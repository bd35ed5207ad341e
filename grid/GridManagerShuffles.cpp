// The two in-place shuffles of gridTemplate that several kinds share. Both make exactly
// x·y swap attempts with fresh draws.
#include <utility>

#include "grid/GridManager.h"

namespace mg {

// Free swaps: any two cells, possibly the same one.
void GridManager::randomUpdateSquares() {
  const int x = size.x, y = size.y;
  if (x * y <= 0 || gridTemplate.size() != static_cast<size_t>(x)) return;
  for (int n = 0; n < x * y; ++n) {
    const int a1 = R(0, x), a2 = R(0, x), b1 = R(0, y), b2 = R(0, y);
    std::swap(gridTemplate[a1][b1], gridTemplate[a2][b2]);
  }
}

// Swaps that never touch the last (bottom-right) cell.
void GridManager::randomUpdateSequence() {
  const int x = size.x, y = size.y;
  if (x * y <= 0 || gridTemplate.size() != static_cast<size_t>(x)) return;
  if (x * y == 1) return;  // the only cell is the fixed one
  for (int n = 0; n < x * y; ++n) {
    int a1 = R(0, x), a2 = R(0, x), b1 = R(0, y), b2 = R(0, y);
    while (a1 == x - 1 && b1 == y - 1) {
      a1 = R(0, x);
      b1 = R(0, y);
    }
    while (a2 == x - 1 && b2 == y - 1) {
      a2 = R(0, x);
      b2 = R(0, y);
    }
    std::swap(gridTemplate[a1][b1], gridTemplate[a2][b2]);
  }
}

void GridManager::randomUpdateNumbers() { randomUpdateSquares(); }
void GridManager::randomUpdateColors() { randomUpdateSquares(); }
void GridManager::randomUpdateST() { randomUpdateSquares(); }
void GridManager::randomUpdateFindPair() { randomUpdateSequence(); }
void GridManager::randomUpdateFifteen() { randomUpdateSequence(); }
void GridManager::randomUpdateHorseRide() {}

}  // namespace mg
