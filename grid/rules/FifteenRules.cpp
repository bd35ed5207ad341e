// Fifteen: numbered tiles and one gap in the bottom-right corner; slide tiles into the
// gap until they stand in reading order.
#include <algorithm>
#include <cstdlib>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>

#include "grid/rules/Deal.h"
#include "grid/rules/GridRules.h"

namespace mg::rules {

namespace {

// Parity of the permutation of the values in reading order (the gap excluded).
bool isOddPermutation(std::vector<int32_t> v) {
  bool odd = false;
  for (size_t i = 0; i < v.size(); ++i)
    while (v[i] != static_cast<int32_t>(i) + 1) {
      std::swap(v[i], v[static_cast<size_t>(v[i] - 1)]);
      odd = !odd;
    }
  return odd;
}

bool neighbours(int32_t columns, int32_t p, int32_t q) {
  return std::abs(p % columns - q % columns) + std::abs(p / columns - q / columns) == 1;
}

class FifteenRules final : public GridRules {
 public:
  FifteenRules() : GridRules("Fifteen", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {.error = false, .undo = true};
    t.show[0] = {Layer::Color, true, false};
    t.show[1] = {Layer::Value, true, false};
    t.wakesAfterShow = true;
    t.successAtTap = true;
    t.slides = true;
    t.hole = true;
    t.countsErrors = false;
    t.countsMoves = true;
    return t;
  }

  // Tiles 1 .. x·y in order, the last-cell-fixed shuffle, then one exchange of the first
  // two tiles when the deal could not be solved: with the gap in its home corner a board
  // can be solved exactly when its tiles form an even permutation.
  void deal(Table& t, const DealSpec& s, RandomSource& random) const override {
    const int32_t x = s.columns, y = s.rows;
    t = counting(x, y, 1);
    swapsKeepingLast(t, random);
    if (x * y < 3) return;
    std::vector<int32_t> tiles;
    for (int32_t i = 0; i < x; ++i)
      for (int32_t j = 0; j < y; ++j)
        if (!(i == x - 1 && j == y - 1)) tiles.push_back(t[i][j]);
    if (isOddPermutation(tiles)) std::swap(t[0][0], y > 1 ? t[0][1] : t[1][0]);
  }
  void reshuffle(Table& t, RandomSource& random) const override { swapsKeepingLast(t, random); }

  // The largest tile is the gap (0). A tile dealt into its home place is in place from
  // the start.
  void start(Board& b) const override {
    for (size_t k = 0; k < b.values.size(); ++k) {
      if (b.values[k] >= b.cellCount()) b.values[k] = 0;
      b.found[k] = b.values[k] == 0 || b.values[k] == static_cast<int32_t>(k) + 1;
    }
  }

  // A tile next to the gap changes places with it and is judged in its new place.
  Judgement tap(Board& b, int32_t cell) const override {
    if (b.values[cell] == 0) return {};
    const auto gap = std::find(b.values.begin(), b.values.end(), 0);
    if (gap == b.values.end()) return {};
    const auto to = static_cast<int32_t>(gap - b.values.begin());
    if (!neighbours(b.columns, cell, to)) return {};
    std::swap(b.values[cell], b.values[to]);
    b.found[cell] = true;
    b.found[to] = b.values[to] == to + 1;
    Judgement j{b.found[to] ? Verdict::Right : Verdict::Moved, Outcome::None, to};
    if (b.found[to] && !b.settled && b.allFound()) j.outcome = Outcome::Won;
    return j;
  }

  // A best-first search on the tiles' distance from home, weighted towards the closest
  // boards: quick, though not the fewest moves. Gives up after a budget of boards.
  std::vector<Tap> solve(const Board& b) const override {
    const int32_t n = b.cellCount(), cols = b.columns;
    auto distance = [&](const std::string& s) {
      int32_t d = 0;
      for (int32_t k = 0; k < n; ++k)
        if (s[k] != 0) d += std::abs(k % cols - (s[k] - 1) % cols) + std::abs(k / cols - (s[k] - 1) / cols);
      return d;
    };
    std::string first(static_cast<size_t>(n), '\0');
    for (int32_t k = 0; k < n; ++k) first[k] = static_cast<char>(b.values[k]);
    struct Seen {
      std::string from;
      int32_t tapped, moves;
    };
    std::unordered_map<std::string, Seen> seen{{first, {"", -1, 0}}};
    using Entry = std::pair<int32_t, std::string>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    open.push({distance(first), first});
    for (int budget = 0; !open.empty() && budget < 400000; ++budget) {
      const std::string s = open.top().second;
      open.pop();
      if (distance(s) == 0) {
        std::vector<Tap> out;
        for (std::string at = s; seen[at].tapped >= 0; at = seen[at].from) out.push_back({seen[at].tapped});
        std::reverse(out.begin(), out.end());
        return out;
      }
      const auto gap = static_cast<int32_t>(s.find('\0'));
      const int32_t moves = seen[s].moves + 1;
      for (int32_t k = 0; k < n; ++k) {
        if (!neighbours(cols, k, gap)) continue;
        std::string next = s;
        std::swap(next[k], next[gap]);
        if (seen.count(next)) continue;
        seen[next] = {s, k, moves};
        open.push({moves + 4 * distance(next), next});
      }
    }
    return {};
  }
};

}  // namespace

const GridRules& fifteenRules() {
  static const FifteenRules r;
  return r;
}

}  // namespace mg::rules
