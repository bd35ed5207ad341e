// Squares: some cells are briefly marked; the player taps those cells.
#include <string>

#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "grid/rules/Deal.h"
#include "grid/rules/MemoryRules.h"

namespace mg::rules {

namespace {

// Deal writes 1 into each target cell and leaves 0 in the others; tap judges by values above 0,
// and search and solve both work from targets(b).
class SquaresRules final : public MemoryRules {
 public:
  SquaresRules() : MemoryRules("Squares", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {.view = true, .search = true};
    t.show[0] = {Layer::Color, false, true};
    t.show[1] = {Layer::Background, false, false};
    t.wakesAfterShow = true;
    t.mark = Layer::Color;
    return t;
  }

  // Exactly `count` distinct cells are marked, uniformly at random.
  void deal(Table& t, const DealSpec& s, RandomSource& random) const override {
    t = zeros(s.columns, s.rows);
    // The cap keeps the draw below finite: asking for 10 cells on a 3x3 grid logs an error and
    // marks 9. A count of 0 marks none.
    const int32_t targets = std::min(s.count, s.columns * s.rows);
    if (targets < s.count)
      Log::error("Squares: " + std::to_string(s.count) + " squares do not fit a " + std::to_string(s.columns) + "x" +
                 std::to_string(s.rows) + " grid");
    for (int32_t n = 0; n < targets; ++n) {
      int a, b;
      // Draws again while the cell is already marked, so each pass adds one new target. Fewer
      // cells than the grid holds are marked at this point, so a free one remains.
      do {
        a = fresh(random, 0, s.columns);
        b = fresh(random, 0, s.rows);
      } while (t[a][b] == 1);
      t[a][b] = 1;
    }
  }

  Judgement tap(Board& b, int32_t cell) const override {
    // A repeated tap on a found cell leaves the board as it is.
    if (b.found[cell]) return {};
    return judged(b, cell, b.values[cell] > 0);
  }

  std::vector<Tap> search(const Board& b, RandomSource& random) const override {
    const std::vector<int32_t> left = targets(b);
    // Without this return the draw below would index an empty list.
    if (left.empty()) return {};
    return {{left[static_cast<size_t>(random.range(0, static_cast<int>(left.size())))]}};
  }

  std::vector<Tap> solve(const Board& b) const override {
    std::vector<Tap> out;
    for (int32_t k : targets(b)) out.push_back({k});
    return out;
  }
};

}  // namespace

const GridRules& squaresRules() {
  static const SquaresRules r;
  return r;
}

}  // namespace mg::rules
