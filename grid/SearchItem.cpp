/*
 * Hands the bought hint to GridManager, which does the searching.
 */
#include "grid/SearchItem.h"

#include "grid/GridManager.h"

namespace mg {

void SearchItem::giveHint() { GridManager::Instance().SearchItem(); }

}  // namespace mg
