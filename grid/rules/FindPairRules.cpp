// FindPair: every picture lies on exactly two cards; turn two at a time.
#include <map>

#include "grid/rules/Deal.h"
#include "grid/rules/GridRules.h"

namespace mg::rules {

namespace {

class FindPairRules final : public GridRules {
 public:
  FindPairRules() : GridRules("FindPair", traits()) {}

  static Traits traits() {
    Traits t;
    t.screen = {.search = true};
    t.takesTapsAtDeal = true;
    t.mark = Layer::Icon;
    t.turnsBack = true;
    t.pictures = true;
    t.timed = true;
    return t;
  }

  // Only a grid of an even number of cards can be dealt.
  bool playable(int32_t columns, int32_t rows) const override { return (columns * rows) % 2 == 0; }
  // As many errors as the board has pairs.
  void limits(int32_t cells, int32_t& count, int32_t& errorMax) const override { count = errorMax = cells / 2; }

  void deal(Table& t, const DealSpec& s, RandomSource& random) const override {
    t = counting(s.columns, s.rows, 1);
    swapsKeepingLast(t, random);
  }
  void reshuffle(Table& t, RandomSource& random) const override { swapsKeepingLast(t, random); }
  // Table values k and k + h (h pairs) become the same card.
  int32_t cellValue(int32_t dealt, int32_t cells) const override { return dealt % std::max(1, cells / 2); }

  // The first card of a pair waits for its partner; the second decides the pair. While
  // an unequal pair shows, no card turns.
  Judgement tap(Board& b, int32_t cell) const override {
    if (b.mismatch || b.found[cell]) return {};
    if (b.waiting >= 0 && b.found[b.waiting]) b.waiting = -1;
    const int32_t first = b.waiting;
    if (first == cell) return {};
    if (first < 0) {
      b.waiting = cell;
      return {Verdict::Turned};
    }
    const bool match = b.values[cell] == b.values[first];
    b.found[cell] = b.found[first] = match;
    if (!match) {
      b.mismatch = true;  // the first card waits until the pair has closed
      return {Verdict::Wrong, Outcome::None, first};
    }
    b.waiting = -1;
    return {Verdict::Right, !b.settled && b.allFound() ? Outcome::Won : Outcome::None, first};
  }

  Counter counter(const Board& b, int32_t rightTaps, bool) const override {
    return {rightTaps, b.count, CounterWord::Pairs};
  }
  Look look(const Board& b, int32_t cell) const override { return b.found[cell] ? Look::Found : Look::Plain; }

  // A pair is turned for the player: the partner of a card waiting, else the pair with
  // the smallest picture.
  std::vector<Tap> search(const Board& b, RandomSource&) const override {
    if (b.mismatch) return {};
    const int32_t waiting = b.waiting >= 0 && !b.found[b.waiting] ? b.waiting : -1;
    int32_t v = waiting >= 0 ? b.values[waiting] : -1;
    for (size_t k = 0; k < b.values.size() && waiting < 0; ++k)
      if (!b.found[k] && (v < 0 || b.values[k] < v)) v = b.values[k];
    std::vector<Tap> out;
    for (int32_t k = 0; k < static_cast<int32_t>(b.values.size()); ++k)
      if (!b.found[k] && b.values[k] == v && k != waiting) out.push_back({k});
    return out;
  }

  std::vector<Tap> solve(const Board& b) const override {
    std::vector<Tap> out;
    std::map<int32_t, std::vector<int32_t>> pairs;
    const int32_t waiting = b.waiting >= 0 && !b.found[b.waiting] ? b.waiting : -1;
    for (int32_t k = 0; k < static_cast<int32_t>(b.values.size()); ++k)
      if (!b.found[k] && k != waiting) pairs[b.values[k]].push_back(k);
    if (waiting >= 0) {
      auto& partner = pairs[b.values[waiting]];
      if (!partner.empty()) out.push_back({partner.front()});
      pairs.erase(b.values[waiting]);
    }
    for (const auto& [value, cards] : pairs)
      for (int32_t k : cards) out.push_back({k});
    return out;
  }
};

}  // namespace

const GridRules& findPairRules() {
  static const FindPairRules r;
  return r;
}

}  // namespace mg::rules
