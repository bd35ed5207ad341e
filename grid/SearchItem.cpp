/*
 * Takes the search price from the wallet and passes the hint to GridManager.
 */
#include "grid/SearchItem.h"

#include "economy/CurrencyManager.h"
#include "grid/GridManager.h"

namespace mg {

int SearchItem::price() const { return CurrencyManager::Instance().searchItemCoinPrice; }
void SearchItem::giveHint() { GridManager::Instance().SearchItem(); }

}  // namespace mg
