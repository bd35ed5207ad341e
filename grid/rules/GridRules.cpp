/*
 * Supplies the board's queries and the defaults a kind gets when it overrides nothing.
 */
#include "grid/rules/GridRules.h"

#include <algorithm>

#include "grid/rules/Deal.h"

namespace mg::rules {

int32_t Board::foundCount() const { return static_cast<int32_t>(std::count(found.begin(), found.end(), true)); }
// An empty board counts as all found.
bool Board::allFound() const { return std::all_of(found.begin(), found.end(), [](bool f) { return f; }); }

Board Board::of(int32_t columns, int32_t rows, std::vector<int32_t> v) {
  Board b;
  b.columns = columns;
  b.rows = rows;
  // The flags take their size from `v`, so they are set before it is moved away.
  b.found.assign(v.size(), false);
  b.reachable.assign(v.size(), false);
  b.tappable.assign(v.size(), true);
  b.values = std::move(v);
  return b;
}

bool GridRules::playable(int32_t, int32_t) const { return true; }

// Leaves `count` as the caller set it.
void GridRules::limits(int32_t, int32_t&, int32_t& errorMax) const { errorMax = 3; }

int32_t GridRules::cellValue(int32_t dealt, int32_t) const { return dealt; }

Counter GridRules::counter(const Board& b, int32_t rightTaps, bool) const { return {rightTaps, b.cellCount()}; }

bool GridRules::showsAgain(const Board& b) const { return !targets(b).empty(); }

}  // namespace mg::rules
