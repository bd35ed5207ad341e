// The knight's ride: visit every cell once with knight's moves. The cells mark the
// reachable ones themselves; the controller counts the moves.
#include "engine/Tweens.h"
#include "engine/ui/Picture.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "grid/KnightTour.h"

namespace mg {

void GridManager::fillHorseRide() {
  gridItems.clear();
  step = 0;
  for (auto& col : gridTemplate)
    for (int32_t& v : col) v = 0;
  createCells(Type::HorseRide, true, false);
  // The first move is offered only where a tour can follow; those squares are marked.
  knightStarts_ = knight::openTourStarts(size.x, size.y);
  for (size_t k = 0; k < gridItems.size(); ++k) {
    GridItem* c = gridItems[k];
    c->NextStep = k < knightStarts_.size() && knightStarts_[k];
    if (c->NextStep && c->selected) fadeTo(*c->selected, 1, c->duration);
  }
}

void GridManager::isSuccessHorseRide() { applyOutcome(); }

}  // namespace mg
