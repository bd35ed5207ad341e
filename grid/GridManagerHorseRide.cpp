// The knight's ride: visit every cell once with knight's moves. The cells mark the
// reachable ones themselves; the controller counts the moves.
#include "grid/GridItem.h"
#include "grid/GridManager.h"

namespace mg {

void GridManager::fillHorseRide() {
  gridItems.clear();
  step = 0;
  for (auto& col : gridTemplate)
    for (int32_t& v : col) v = 0;
  createCells(Type::HorseRide, true, false);
}

void GridManager::isSuccessHorseRide() {
  ++step;
  if (step < size.x * size.y) return;
  step = 0;
  finishLevel();
}

}  // namespace mg
