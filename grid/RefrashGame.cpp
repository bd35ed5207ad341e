/*
 * Hands the bought hint to GridManager, which deals the new board.
 */
#include "grid/RefrashGame.h"

#include "grid/GridManager.h"

namespace mg {

void RefrashGame::giveHint() { GridManager::Instance().RefrashGame(); }

}  // namespace mg
