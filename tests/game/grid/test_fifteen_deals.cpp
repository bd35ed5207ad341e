// Every Fifteen deal can be solved: 10,000 deals of each size of the level table, one
// test per size so that the sizes run side by side. Nearly all the time goes into the
// fresh draws of the deal itself (a new generator per number), so the deals go straight
// through the dealing code, without cells or frames.
#include <string>

#include "scene/designer/GridValues.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class FifteenDeals : public GridFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FifteenDeals, AreAlwaysSolvable) {
  ASSERT_EQ(gm().items.size(), designer::grid::items.size());
  const GridSize size = gm().items[static_cast<size_t>(GetParam())];
  gm().size = size;
  const int cellsOnBoard = size.x * size.y;
  std::vector<int> v;
  for (int n = 0; n < 10000; ++n) {
    gm().dealFifteen();
    // Reading order: the value at [i][j] becomes child i·y + j.
    v.clear();
    for (int i = 0; i < size.x; ++i)
      for (int j = 0; j < size.y; ++j) v.push_back(gm().gridTemplate[i][j]);
    // The gap (the largest value) stays in its home corner, so the deal is solvable
    // exactly when the tiles before it form an even permutation of 1 .. x·y − 1.
    ASSERT_EQ(v.back(), cellsOnBoard);
    v.pop_back();
    std::vector<bool> seen(v.size() + 1, false);
    bool odd = false;
    for (size_t i = 0; i < v.size(); ++i) {
      ASSERT_TRUE(v[i] >= 1 && v[i] < cellsOnBoard && !seen[v[i]]) << "not a permutation, deal " << n;
      seen[v[i]] = true;
      for (size_t j = i + 1; j < v.size(); ++j) odd ^= v[i] > v[j];
    }
    ASSERT_FALSE(odd) << size.x << "x" << size.y << " deal " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(EverySize, FifteenDeals, ::testing::Range(0, static_cast<int>(designer::grid::items.size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           const auto s = designer::grid::items[static_cast<size_t>(info.param)];
                           return std::to_string(s.x) + "x" + std::to_string(s.y);
                         });

}  // namespace
}  // namespace mg
