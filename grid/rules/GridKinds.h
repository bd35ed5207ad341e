#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "grid/rules/GridRules.h"

namespace mg {

// The kinds of grid game, in the order of their stored numbers.
enum class GridKind : int32_t { Squares = 0, Numbers = 1, Colors = 2, Sequence = 3, HorseRide = 4, Fifteen = 5, FindPair = 6, ST = 7 };

namespace rules {

// Each kind's rules, defined in its own file.
const GridRules& squaresRules();
const GridRules& numbersRules();
const GridRules& colorsRules();
const GridRules& sequenceRules();
const GridRules& horseRideRules();
const GridRules& fifteenRules();
const GridRules& findPairRules();
const GridRules& stRules();

// The one table from a kind to its rules.
struct KindEntry {
  GridKind kind;
  const GridRules& (*rules)();
};
inline constexpr std::array kKinds = {
    KindEntry{GridKind::Squares, squaresRules},     KindEntry{GridKind::Numbers, numbersRules},
    KindEntry{GridKind::Colors, colorsRules},       KindEntry{GridKind::Sequence, sequenceRules},
    KindEntry{GridKind::HorseRide, horseRideRules}, KindEntry{GridKind::Fifteen, fifteenRules},
    KindEntry{GridKind::FindPair, findPairRules},   KindEntry{GridKind::ST, stRules},
};

// The rules of a kind; a number that names no kind plays the first.
const GridRules& rulesFor(GridKind kind);
// Every kind, in the order of the table.
const std::vector<GridKind>& kinds();

}  // namespace rules
}  // namespace mg
