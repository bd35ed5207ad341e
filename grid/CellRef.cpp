/*
 * Stores the cell's id and looks it up on each access, so a removed or destroyed cell reads as
 * null.
 */
#include "grid/CellRef.h"

#include "engine/Runtime.h"
#include "grid/GridItem.h"

namespace mg {

CellRef& CellRef::operator=(GridItem* cell) {
  id_ = cell ? cell->id() : 0;
  return *this;
}

GridItem* CellRef::get() const {
  if (id_ == 0) return nullptr;
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return nullptr;
  auto* cell = dynamic_cast<GridItem*>(rt->componentById(id_));
  if (!cell || cell->object().destroyed()) return nullptr;
  return cell;
}

}  // namespace mg
