// Sequence: every cell holds one position of a hidden order; each line shows the next
// position alone and the player repeats the order from the start.
#include "grid/rules/Deal.h"
#include "grid/rules/GridRules.h"

namespace mg::rules {

namespace {

class SequenceRules final : public GridRules {
 public:
  SequenceRules() : GridRules("Sequence", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {.search = true};
    t.mark = Layer::Icon;
    t.successAtTap = true;
    t.pictures = true;
    t.timed = true;
    t.stepRestartsOnWin = true;
    return t;
  }

  // Positions 0 .. x·y − 1; the bottom-right cell is always the last.
  void deal(Table& t, const DealSpec& s, RandomSource& random) const override {
    t = counting(s.columns, s.rows, 0);
    swapsKeepingLast(t, random);
  }
  void reshuffle(Table& t, RandomSource& random) const override { swapsKeepingLast(t, random); }
  void start(Board& b) const override { b.step = b.currentStep = 0; }

  std::optional<int32_t> shown(const Board& b) const override { return cellOf(b, b.step); }

  // Right is the position expected now. The line ends with its last position: the next
  // line adds one, and the line that covers the grid wins.
  Judgement tap(Board& b, int32_t cell) const override {
    if (b.found[cell]) return {};
    const bool right = b.values[cell] == b.currentStep;
    b.found[cell] = right;
    if (!right) return {Verdict::Wrong};
    if (b.settled) return {Verdict::Right};
    if (b.currentStep != b.step) {
      ++b.currentStep;
      return {Verdict::Right};
    }
    ++b.step;
    return {Verdict::Right, b.allFound() ? Outcome::Won : Outcome::NextLine};
  }

  void nextLine(Board& b) const override {
    b.currentStep = 0;
    b.found.assign(b.found.size(), false);
  }

  Counter counter(const Board& b, int32_t, bool won) const override {
    const int32_t total = b.cellCount();
    return {won ? total : std::min(b.step + 1, total), total, CounterWord::Stage};
  }

  // The cell expected now, once it takes taps, so a paid hint never counts as an error.
  std::vector<Tap> search(const Board& b, RandomSource&) const override {
    const auto k = cellOf(b, b.currentStep);
    if (!k || b.found[*k] || !b.tappable[*k]) return {};
    return {{*k}};
  }

  std::vector<Tap> solve(const Board& b) const override {
    std::vector<Tap> out;
    for (int32_t p = b.currentStep; p <= b.step; ++p)
      if (auto k = cellOf(b, p)) out.push_back({*k});
    return out;
  }

 private:
  static std::optional<int32_t> cellOf(const Board& b, int32_t position) {
    for (size_t k = 0; k < b.values.size(); ++k)
      if (b.values[k] == position) return static_cast<int32_t>(k);
    return std::nullopt;
  }
};

}  // namespace

const GridRules& sequenceRules() {
  static const SequenceRules r;
  return r;
}

}  // namespace mg::rules
