// The designer's level table, palette, pictures and alphabets against what the games
// need of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/AssetLibrary.h"
#include "grid/GridText.h"
#include "scene/designer/GridValues.h"

namespace mg {
namespace {

namespace values = designer::grid;

int side(int x) { return std::min((990 - 10 * x) / x, 196); }

// The most targets a Squares/Numbers/Colors level asks for: `count` grows by one per
// stage on grids of four columns or more, until a multiple of y stages has reached
// (x·y − y) / 2 targets.
int largestCount(int x, int y) {
  if (x < 4) return 3;
  for (int stage = 1;; ++stage) {
    const int count = 2 + stage;
    if (stage % y == 0 && count >= (x * y - y) / 2) return count;
  }
}

// Open knight's tour by depth-first search, trying the least-connected square first.
bool tour(int x, int y, std::vector<int>& seen, int c, int r, int visited) {
  static constexpr int dc[8] = {-1, 1, -2, 2, -2, 2, -1, 1};
  static constexpr int dr[8] = {2, 2, 1, 1, -1, -1, -2, -2};
  if (visited == x * y) return true;
  auto free = [&](int cc, int rr) { return cc >= 0 && rr >= 0 && cc < x && rr < y && !seen[rr * x + cc]; };
  auto degree = [&](int cc, int rr) {
    int n = 0;
    for (int k = 0; k < 8; ++k) n += free(cc + dc[k], rr + dr[k]) ? 1 : 0;
    return n;
  };
  std::vector<std::pair<int, int>> next;  // (degree, move)
  for (int k = 0; k < 8; ++k)
    if (free(c + dc[k], r + dr[k])) next.push_back({degree(c + dc[k], r + dr[k]), k});
  std::sort(next.begin(), next.end());
  for (auto [deg, k] : next) {
    (void)deg;
    seen[(r + dr[k]) * x + c + dc[k]] = 1;
    if (tour(x, y, seen, c + dc[k], r + dr[k], visited + 1)) return true;
    seen[(r + dr[k]) * x + c + dc[k]] = 0;
  }
  return false;
}

bool hasOpenTour(int x, int y) {
  for (int start = 0; start < x * y; ++start) {
    std::vector<int> seen(static_cast<size_t>(x * y), 0);
    seen[static_cast<size_t>(start)] = 1;
    if (tour(x, y, seen, start % x, start / x, 1)) return true;
  }
  return false;
}

TEST(GridLevelTable, SolverKnowsSmallBoards) {
  EXPECT_FALSE(hasOpenTour(3, 3));
  EXPECT_FALSE(hasOpenTour(4, 4));
  EXPECT_TRUE(hasOpenTour(3, 4));
  EXPECT_TRUE(hasOpenTour(5, 5));
}

TEST(GridLevelTable, EntriesFitTheGamesAndTheScreen) {
  const auto& items = values::items;
  ASSERT_GE(items.size(), 10u);
  EXPECT_EQ(items.front().x, 3);
  EXPECT_EQ(items.front().y, 3);
  bool has8x8 = false;
  for (size_t k = 0; k < items.size(); ++k) {
    const auto [x, y] = items[k];
    SCOPED_TRACE(std::to_string(k) + ": " + std::to_string(x) + "x" + std::to_string(y));
    ASSERT_GT(x, 0);
    ASSERT_GT(y, 0);
    has8x8 = has8x8 || (x >= 8 && y >= 8);
    const int s = side(x);
    EXPECT_LE(x * s + (x - 1) * 10, 990);
    EXPECT_LE(y * s + (y - 1) * 10, values::gridAreaHeight);
    // Numbers needs one cell more than its largest count (x·y itself is never a target).
    EXPECT_LE(largestCount(x, y) + 1, x * y);
    // Sequence shows one picture per cell; FindPair one per pair.
    EXPECT_LE(x * y, values::iconCount);
  }
  EXPECT_TRUE(has8x8);
}

TEST(GridLevelTable, StagesOfTheMemoryGamesMatchTheirRule) {
  EXPECT_EQ(largestCount(3, 3), 3);
  EXPECT_EQ(largestCount(4, 4), 6);
  EXPECT_EQ(largestCount(5, 5), 12);
  EXPECT_EQ(largestCount(8, 8), 34);
}

TEST(GridLevelTable, PairsAlwaysFindANextEvenLevel) {
  const auto& items = values::items;
  const auto even = [&](size_t k) { return (items[k].x * items[k].y) % 2 == 0; };
  ASSERT_TRUE(even(items.size() - 1));
  for (size_t k = 0; k + 1 < items.size(); ++k) {
    if (!even(k)) continue;
    bool found = false;
    for (size_t n = k + 1; n < items.size() && !found; ++n) found = even(n);
    EXPECT_TRUE(found) << k;
  }
}

TEST(GridLevelTable, EveryKnightsRideLevelHasAnOpenTour) {
  // The ride starts at key 2 and its picker lists every key from there.
  for (size_t k = 2; k < values::items.size(); ++k) {
    const auto [x, y] = values::items[k];
    EXPECT_TRUE(hasOpenTour(x, y)) << k << ": " << x << "x" << y;
  }
}

TEST(GridLevelTable, SchulteAlphabetsCoverTheirFiveLevels) {
  EXPECT_EQ(gridtext::letterCount(values::dataRu), 33);
  EXPECT_EQ(gridtext::letterCount(values::dataEn), 26);
  EXPECT_EQ(*gridtext::letterAt(values::dataRu, 6), "Ё");  // right after Е
  EXPECT_EQ(*gridtext::letterAt(values::dataRu, 5), "Е");
  EXPECT_EQ(*gridtext::letterAt(values::dataRu, 32), "Я");
  EXPECT_FALSE(gridtext::letterAt(values::dataEn, 26));
  for (size_t k = 0; k < 5; ++k) {
    const auto [x, y] = values::items[k];
    EXPECT_LE(x * y, gridtext::letterCount(values::dataEn)) << k;
  }
}

TEST(GridLevelTable, PaletteColoursAndSymbolsAreDistinct) {
  ASSERT_GE(values::palette.size(), 3u);
  std::set<uint32_t> colours;
  std::set<std::string> symbols;
  for (size_t i = 1; i < values::palette.size(); ++i) {
    colours.insert(values::palette[i].rgb);
    symbols.insert(values::palette[i].symbol);
    EXPECT_STRNE(values::palette[i].symbol, "") << i;
  }
  EXPECT_EQ(colours.size(), values::palette.size() - 1);
  EXPECT_EQ(symbols.size(), values::palette.size() - 1);
}

TEST(GridLevelTable, EveryIconIsAnAsset) {
  AssetLibrary assets(MINDGRID_SOURCE_ASSETS);
  for (int i = 0; i < values::iconCount; ++i) EXPECT_TRUE(assets.exists(values::iconPath(i))) << i;
}

}  // namespace
}  // namespace mg
