/*
 * Takes the show-again price from the wallet and passes the hint to GridManager.
 */
#include "grid/ViewItem.h"

#include "economy/CurrencyManager.h"
#include "grid/GridManager.h"

namespace mg {

int ViewItem::price() const { return CurrencyManager::Instance().viewItemCoinPrice; }
void ViewItem::giveHint() { GridManager::Instance().ViewItem(); }

}  // namespace mg
