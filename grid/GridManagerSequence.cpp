// Sequence: every cell holds one position of a hidden order; each stage shows the next
// position alone and the player repeats the order from the start.
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/ui/Picture.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"

namespace mg {

void GridManager::fillSequence() {
  step = 0;
  currentStep = 0;
  gridItems.clear();
  const int x = size.x, y = size.y;
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j) gridTemplate[i][j] = i * y + j;
  randomUpdateSequence();
  createCells(Type::Sequence, true, true);
  for (GridItem* c : gridItems)
    if (c->value == step) {
      c->IconView();
      break;
    }
}

void GridManager::isSuccessSequence() { applyOutcome(); }

void GridManager::NextLineSequence() {
  Log::debug("NextLineSequence");
  currentStep = 0;
  for (GridItem* c : gridItems) {
    c->IsSuccess = false;
    c->Interactable(false);
    if (c->icon) fadeTo(*c->icon, 0, c->duration);
  }
  for (GridItem* c : gridItems)
    if (c->value == step) {
      c->IconView();
      break;
    }
}

}  // namespace mg
