// The knight's ride: visit every cell once with knight's moves, starting on a square from
// which a tour exists.
#include <algorithm>
#include <array>

#include "grid/KnightTour.h"
#include "grid/rules/Deal.h"
#include "grid/rules/GridRules.h"

namespace mg::rules {

namespace {

bool knightsMove(const Board& b, int32_t from, int32_t to) {
  const int32_t dx = std::abs(from % b.columns - to % b.columns), dy = std::abs(from / b.columns - to / b.columns);
  return (dx == 1 && dy == 2) || (dx == 2 && dy == 1);
}

class HorseRideRules final : public GridRules {
 public:
  HorseRideRules() : GridRules("HorseRide", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {};
    t.takesTapsAtDeal = true;
    t.mark = Layer::Color;
    t.marksKnight = true;
    t.stepRestartsOnWin = true;
    t.firstKey = 2;
    return t;
  }

  // The first step of the ladder jumps a key: the grid after it is too small to matter.
  int32_t advance(int32_t key) const override { return key == 2 ? key + 2 : key + 1; }

  void deal(Table& t, const DealSpec& s, RandomSource&) const override { t = zeros(s.columns, s.rows); }

  // The first move is offered only where a tour can follow.
  void start(Board& b) const override {
    b.step = 0;
    const std::vector<bool>& starts = knight::openTourStarts(b.columns, b.rows);
    for (size_t k = 0; k < b.reachable.size(); ++k) b.reachable[k] = k < starts.size() && starts[k];
  }

  // The knight moves at the tap: from then on only the unvisited squares one knight's
  // move away are reachable. Before the first move a square no tour starts from is no
  // move at all.
  Judgement tap(Board& b, int32_t cell) const override {
    if (b.found[cell]) return {};
    if (!b.reachable[cell]) return b.step == 0 ? Judgement{} : Judgement{Verdict::Wrong};
    b.found[cell] = true;
    b.reachable[cell] = false;
    b.at = cell;
    Judgement j{Verdict::Right};
    if (!b.allFound()) {
      int reachable = 0;
      for (int32_t k = 0; k < static_cast<int32_t>(b.values.size()); ++k) {
        if (b.found[k]) continue;
        b.reachable[k] = knightsMove(b, cell, k);
        reachable += b.reachable[k] ? 1 : 0;
      }
      j.stuck = reachable == 0;
    }
    if (!b.settled && ++b.step >= b.cellCount()) j.outcome = Outcome::Won;
    return j;
  }

  Counter counter(const Board& b, int32_t rightTaps, bool won) const override {
    Counter c = GridRules::counter(b, rightTaps, won);
    c.word = CounterWord::Visited;
    return c;
  }

  // The knight stands on the square it last moved to; the squares behind it are filled,
  // its next moves outlined.
  Look look(const Board& b, int32_t cell) const override {
    if (cell == b.at) return Look::Here;
    if (b.found[cell]) return Look::Visited;
    return b.reachable[cell] ? Look::Reachable : Look::Plain;
  }

  // A depth-first ride over the unvisited squares, the square with the fewest onward
  // moves first.
  std::vector<Tap> solve(const Board& b) const override {
    Board work = b;
    std::vector<int32_t> path;
    long budget = 2'000'000;
    std::vector<int32_t> from;
    for (int32_t k = 0; k < b.cellCount(); ++k)
      if (b.reachable[k] && !b.found[k]) from.push_back(k);
    for (int32_t k : from)
      if (ride(work, k, path, budget)) break;
    std::vector<Tap> out;
    for (int32_t k : path) out.push_back({k});
    return out;
  }

 private:
  static int32_t onward(const Board& b, int32_t from) {
    int32_t n = 0;
    for (int32_t k = 0; k < b.cellCount(); ++k) n += !b.found[k] && knightsMove(b, from, k) ? 1 : 0;
    return n;
  }
  static bool ride(Board& b, int32_t at, std::vector<int32_t>& path, long& budget) {
    if (--budget < 0) return false;
    b.found[at] = true;
    path.push_back(at);
    if (b.allFound()) return true;
    std::vector<int32_t> next;
    for (int32_t k = 0; k < b.cellCount(); ++k)
      if (!b.found[k] && knightsMove(b, at, k)) next.push_back(k);
    std::stable_sort(next.begin(), next.end(), [&b](int32_t p, int32_t q) { return onward(b, p) < onward(b, q); });
    for (int32_t k : next)
      if (ride(b, k, path, budget)) return true;
    b.found[at] = false;
    path.pop_back();
    return false;
  }
};

}  // namespace

const GridRules& horseRideRules() {
  static const HorseRideRules r;
  return r;
}

}  // namespace mg::rules
