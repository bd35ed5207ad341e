/*
 * Hands the bought hint to GridManager, which shows the targets.
 */
#include "grid/ViewItem.h"

#include "grid/GridManager.h"

namespace mg {

void ViewItem::giveHint() { GridManager::Instance().ViewItem(); }

}  // namespace mg
