// The one table from a kind to its rules.
#include <array>

#include "grid/rules/GridRules.h"

namespace mg::rules {

const GridRules& squaresRules();
const GridRules& numbersRules();
const GridRules& colorsRules();
const GridRules& sequenceRules();
const GridRules& horseRideRules();
const GridRules& fifteenRules();
const GridRules& findPairRules();
const GridRules& stRules();

namespace {

struct Entry {
  GridKind kind;
  const GridRules& (*rules)();
};

constexpr std::array kTable = {
    Entry{GridKind::Squares, squaresRules},     Entry{GridKind::Numbers, numbersRules},
    Entry{GridKind::Colors, colorsRules},       Entry{GridKind::Sequence, sequenceRules},
    Entry{GridKind::HorseRide, horseRideRules}, Entry{GridKind::Fifteen, fifteenRules},
    Entry{GridKind::FindPair, findPairRules},   Entry{GridKind::ST, stRules},
};

}  // namespace

const GridRules& rulesFor(GridKind kind) {
  for (const Entry& e : kTable)
    if (e.kind == kind) return e.rules();
  return squaresRules();  // a stored number that names no kind plays the first
}

const std::vector<GridKind>& kinds() {
  static const std::vector<GridKind> all = [] {
    std::vector<GridKind> v;
    for (const Entry& e : kTable) v.push_back(e.kind);
    return v;
  }();
  return all;
}

}  // namespace mg::rules
