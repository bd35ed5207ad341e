/*
 * Takes the reshuffle price from the wallet and passes the paid hint to GridManager.
 */
#include "grid/RefrashGame.h"

#include "economy/CurrencyManager.h"
#include "grid/GridManager.h"

namespace mg {

int RefrashGame::price() const { return CurrencyManager::Instance().refrashGameCoinPrice; }
void RefrashGame::giveHint() { GridManager::Instance().RefrashGame(); }

}  // namespace mg
