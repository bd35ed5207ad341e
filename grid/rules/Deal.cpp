/*
 * Builds and shuffles the tables boards are dealt from, and finds the targets still open on a
 * board. Tables are indexed column first, while a Board's cells are flat. The shuffles only swap
 * cells, so a table keeps its set of values and just their places change.
 */
#include "grid/rules/Deal.h"

#include <algorithm>
#include <utility>

#include "engine/RandomSource.h"

namespace mg::rules {

int fresh(RandomSource& random, int lo, int hi) { return random.freshGenerator().next(lo, hi); }

Table counting(int32_t columns, int32_t rows, int32_t first) {
  Table t = zeros(columns, rows);
  // Counts through a whole column before the next: with 3 rows and first = 1, t[1][0] is 1 + 1 * 3
  // + 0 = 4.
  for (int32_t i = 0; i < columns; ++i)
    for (int32_t j = 0; j < rows; ++j) t[i][j] = first + i * rows + j;
  return t;
}

Table zeros(int32_t columns, int32_t rows) {
  // A negative size becomes 0 here; cast directly it would turn into a huge unsigned length.
  return Table(static_cast<size_t>(std::max(columns, 0)), std::vector<int32_t>(static_cast<size_t>(std::max(rows, 0)), 0));
}

void freeSwaps(Table& t, RandomSource& random) {
  const int x = static_cast<int>(t.size()), y = t.empty() ? 0 : static_cast<int>(t[0].size());
  for (int n = 0; n < x * y; ++n) {
    const int a1 = fresh(random, 0, x), a2 = fresh(random, 0, x), b1 = fresh(random, 0, y), b2 = fresh(random, 0, y);
    std::swap(t[a1][b1], t[a2][b2]);
  }
}

void swapsKeepingLast(Table& t, RandomSource& random) {
  const int x = static_cast<int>(t.size()), y = t.empty() ? 0 : static_cast<int>(t[0].size());
  if (x * y <= 1) return;  // the only cell is the fixed one
  for (int n = 0; n < x * y; ++n) {
    int a1 = fresh(random, 0, x), a2 = fresh(random, 0, x), b1 = fresh(random, 0, y), b2 = fresh(random, 0, y);
    // Redraws both coordinates until the pair misses the last cell; on a single-cell table this
    // would never end, hence the early return.
    while (a1 == x - 1 && b1 == y - 1) {
      a1 = fresh(random, 0, x);
      b1 = fresh(random, 0, y);
    }
    while (a2 == x - 1 && b2 == y - 1) {
      a2 = fresh(random, 0, x);
      b2 = fresh(random, 0, y);
    }
    std::swap(t[a1][b1], t[a2][b2]);
  }
}

std::vector<int32_t> targets(const Board& b) {
  std::vector<int32_t> out;
  for (size_t k = 0; k < b.values.size(); ++k)
    if (b.values[k] > 0 && !b.found[k]) out.push_back(static_cast<int32_t>(k));
  return out;
}

int32_t smallestTarget(const Board& b) {
  // Stays -1 when no target is left; on equal values the first in cell order wins.
  int32_t best = -1;
  for (int32_t k : targets(b))
    if (best < 0 || b.values[k] < b.values[best]) best = k;
  return best;
}

}  // namespace mg::rules
