// The Schulte table: 1 .. x·y (or the letters of an alphabet) scattered over the grid,
// tapped in order.
#include "grid/rules/Deal.h"
#include "grid/rules/GridRules.h"

namespace mg::rules {

namespace {

// `order` lists the values to tap and `step` is the index of the one expected now: `start` sets
// both, `tap` advances `step`, and `solve` reads on from it.
class STRules final : public GridRules {
 public:
  STRules() : GridRules("ST", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {.error = false, .search = true, .clock = true};
    t.show[0] = {Layer::Value, true, false};
    t.takesTapsAtDeal = true;
    t.mark = Layer::Color;
    t.timed = true;
    t.stepRestartsOnWin = true;
    t.alphabet = true;
    t.letterLevels = 5;
    return t;
  }

  void deal(Table& t, const DealSpec& s, RandomSource& random) const override {
    t = counting(s.columns, s.rows, 1);
    freeSwaps(t, random);
  }
  void reshuffle(Table& t, RandomSource& random) const override { freeSwaps(t, random); }
  // Has to run before the first tap, because with an empty `order` each tap on an unfound cell is
  // judged wrong.
  void start(Board& b) const override {
    b.order.clear();
    for (int32_t v = 1; v <= b.cellCount(); ++v) b.order.push_back(v);
    b.step = 0;
  }

  // Right is the value expected now; the order moves on at this tap.
  Judgement tap(Board& b, int32_t cell) const override {
    if (b.found[cell]) return {};
    // The range checks come first so that `order` is not read past its end.
    const bool right = b.step >= 0 && b.step < static_cast<int32_t>(b.order.size()) && b.values[cell] == b.order[b.step];
    b.found[cell] = right;
    if (!right) return {Verdict::Wrong};
    // Once the board is settled the cell is still marked, but `step` stays and no second win is
    // reported.
    if (b.settled) return {Verdict::Right};
    ++b.step;
    return {Verdict::Right, b.allFound() ? Outcome::Won : Outcome::None};
  }

  // Goes by the smallest target and not by `order`; the two agree as long as `order` ascends, as
  // `start` leaves it.
  std::vector<Tap> search(const Board& b, RandomSource&) const override {
    const int32_t k = smallestTarget(b);
    if (k < 0) return {};
    return {{k}};
  }

  std::vector<Tap> solve(const Board& b) const override {
    std::vector<Tap> out;
    // On a 5x5 board with `step` 23 this gives the cells holding 24 and 25, in that order.
    for (int32_t s = b.step; s >= 0 && s < static_cast<int32_t>(b.order.size()); ++s)
      for (int32_t k = 0; k < static_cast<int32_t>(b.values.size()); ++k)
        if (b.values[k] == b.order[s]) out.push_back({k});
    return out;
  }
};

}  // namespace

const GridRules& stRules() {
  static const STRules r;
  return r;
}

}  // namespace mg::rules
