/*
 * Steps a cell number over a grid, wrapping column and row separately.
 */
#include "grid/rules/FocusGeometry.h"

namespace mg::rules {

namespace {
// `%` keeps the sign, so -1 with n = 5 gives 4.
int32_t wrap(int32_t v, int32_t n) { return ((v % n) + n) % n; }
}  // namespace

int32_t focusStep(int32_t columns, int32_t rows, int32_t cell, int32_t dx, int32_t dy) {
  if (columns <= 0 || rows <= 0) return cell;
  const int32_t cells = columns * rows;
  cell = wrap(cell, cells);
  return wrap(cell / columns + dy, rows) * columns + wrap(cell % columns + dx, columns);
}

}  // namespace mg::rules
