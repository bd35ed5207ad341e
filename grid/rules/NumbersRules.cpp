// Numbers: some cells briefly show distinct numbers; the player taps them in ascending
// order.
#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "grid/rules/Deal.h"
#include "grid/rules/MemoryRules.h"

namespace mg::rules {

namespace {

// Keeps no tapping order of its own: the expected number is worked out from the board at each tap,
// and the base's `judged` turns a right one into stage progress.
class NumbersRules final : public MemoryRules {
 public:
  NumbersRules() : MemoryRules("Numbers", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {.view = true, .search = true};
    // Only cells above zero flash; `mark` brings a number back once it is tapped rightly.
    t.show[0] = {Layer::Value, false, true};
    t.wakesAfterShow = true;
    t.mark = Layer::Value;
    return t;
  }

  // `count` distinct numbers from 1 to x·y − 1 on `count` distinct cells.
  void deal(Table& t, const DealSpec& s, RandomSource& random) const override {
    const int32_t x = s.columns, y = s.rows;
    t = zeros(x, y);
    std::vector<int> used;
    // Only x·y - 1 distinct values exist, so without this cap the value loop below would never
    // end; a 3x3 grid takes at most 8.
    const int32_t targets = std::min(s.count, x * y - 1);
    if (targets < s.count)
      Log::error("Numbers: " + std::to_string(s.count) + " numbers do not fit a " + std::to_string(x) + "x" +
                 std::to_string(y) + " grid");
    for (int32_t n = 0; n < targets; ++n) {
      int a, b;
      // Zero means a free cell, which works because dealt values start at 1. Column, row and value
      // are drawn in this order, and changing it changes the boards a seed gives.
      do {
        a = fresh(random, 0, x);
        b = fresh(random, 0, y);
      } while (t[a][b] > 0);
      int v;
      do {
        v = fresh(random, 1, x * y);
      } while (std::find(used.begin(), used.end(), v) != used.end());
      used.push_back(v);
      t[a][b] = v;
    }
  }

  // Right is the smallest number not found yet.
  Judgement tap(Board& b, int32_t cell) const override {
    if (b.found[cell]) return {};
    const int32_t expected = smallestTarget(b);
    // `expected` is a cell index, negative when no target is left, so it is checked before it is
    // used.
    return judged(b, cell, expected >= 0 && b.values[cell] == b.values[expected]);
  }

  std::vector<Tap> search(const Board& b, RandomSource&) const override {
    const int32_t k = smallestTarget(b);
    if (k < 0) return {};
    return {{k}};
  }

  std::vector<Tap> solve(const Board& b) const override {
    std::vector<int32_t> left = targets(b);
    // Sorts cells by their values, since `tap` accepts them in ascending order only.
    std::sort(left.begin(), left.end(), [&b](int32_t p, int32_t q) { return b.values[p] < b.values[q]; });
    std::vector<Tap> out;
    for (int32_t k : left) out.push_back({k});
    return out;
  }
};

}  // namespace

const GridRules& numbersRules() {
  static const NumbersRules r;
  return r;
}

}  // namespace mg::rules
