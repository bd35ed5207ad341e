#pragma once
#include <cstdint>

namespace mg {

class GridItem;

// A reference to a grid cell that empties itself when the cell is removed: a cell of an
// earlier board must never be reached through it.
class CellRef {
 public:
  CellRef() = default;
  CellRef(GridItem* cell) { *this = cell; }  // NOLINT: assigned like a plain pointer
  CellRef& operator=(GridItem* cell);
  GridItem* get() const;
  explicit operator bool() const { return get() != nullptr; }
  GridItem* operator->() const { return get(); }
  bool operator==(const GridItem* cell) const { return get() == cell; }
  void reset() { id_ = 0; }

 private:
  uint64_t id_ = 0;
};

}  // namespace mg
