// The knight's ride: only knight's moves from the square the knight stands on, and only
// first squares from which the whole board can be toured.
#include <functional>

#include "engine/ui/Picture.h"
#include "grid/KnightTour.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridKnight : public GridFixture {};

bool isKnightMove(int x, int a, int b) {
  const int dc = std::abs(a % x - b % x), dr = std::abs(a / x - b / x);
  return (dc == 1 && dr == 2) || (dc == 2 && dr == 1);
}

// A tour is every square once, each step a knight's move.
bool isTour(int x, int y, const std::vector<int>& path) {
  if (static_cast<int>(path.size()) != x * y) return false;
  std::vector<bool> seen(static_cast<size_t>(x * y), false);
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] < 0 || path[i] >= x * y || seen[static_cast<size_t>(path[i])]) return false;
    seen[static_cast<size_t>(path[i])] = true;
    if (i > 0 && !isKnightMove(x, path[i - 1], path[i])) return false;
  }
  return true;
}

// Plain depth-first search over every path from `start`: true when one covers the board.
bool anyTour(int x, int y, int start) {
  std::vector<bool> seen(static_cast<size_t>(x * y), false);
  std::function<bool(int, int)> go = [&](int at, int visited) {
    if (visited == x * y) return true;
    for (int t = 0; t < x * y; ++t)
      if (!seen[static_cast<size_t>(t)] && isKnightMove(x, at, t)) {
        seen[static_cast<size_t>(t)] = true;
        if (go(t, visited + 1)) return true;
        seen[static_cast<size_t>(t)] = false;
      }
    return false;
  };
  seen[static_cast<size_t>(start)] = true;
  return go(start, 1);
}

// Every size of the ladder: on boards with an odd number of squares the colour with
// fewer squares never starts a tour; every square offered has a tour (one is found and
// checked); on the small boards an exhaustive search proves there is none from the rest.
TEST_F(GridKnight, FirstSquaresAreExactlyThoseWithATour) {
  std::map<std::string, int> withoutTour = {{"3x4", 6}, {"4x5", 10}, {"5x5", 12}, {"7x7", 24}};
  open(Type::HorseRide);
  for (int key = gm().keyMin(); key < gm().keyMax(); ++key) {
    gm().SetSize(key, 3, 1, 0);
    const int x = gm().items[static_cast<size_t>(key)].x, y = gm().items[static_cast<size_t>(key)].y;
    SCOPED_TRACE(gm().SizeTxt());
    const std::vector<bool>& offered = knight::openTourStarts(x, y);
    ASSERT_EQ(offered.size(), static_cast<size_t>(x * y));
    int refused = 0;
    for (int sq = 0; sq < x * y; ++sq) {
      const bool minority = (x * y) % 2 == 1 && (sq % x + sq / x) % 2 == 1;
      if (offered[static_cast<size_t>(sq)]) {
        EXPECT_FALSE(minority) << sq;
        EXPECT_TRUE(isTour(x, y, knight::findTour(x, y, sq, 5'000'000))) << "no tour found from " << sq;
      } else {
        ++refused;
        if (!minority) {
          ASSERT_LE(x * y, 20) << "square " << sq << " refused on a board too large to prove it";
          EXPECT_FALSE(anyTour(x, y, sq)) << sq;
        }
      }
    }
    if (auto it = withoutTour.find(gm().SizeTxt()); it != withoutTour.end()) {
      EXPECT_EQ(refused, it->second);
    }
  }
}

// At the start only an offered square takes a tap; any other does nothing at all.
TEST_F(GridKnight, ATapOnASquareWithoutATourDoesNothing) {
  open(Type::HorseRide, STType::None, 2);
  ASSERT_EQ(gm().SizeTxt(), "3x4");
  const std::vector<bool>& offered = gm().knightStarts();
  int refused = -1, start = -1;
  for (int sq = 0; sq < 12; ++sq) (offered[static_cast<size_t>(sq)] ? start : refused) = sq;
  ASSERT_GE(refused, 0);
  tapCell(cells()[static_cast<size_t>(refused)]);
  step(1.2);
  EXPECT_EQ(gm().error, 0);
  EXPECT_EQ(gm().step, 0);
  EXPECT_FALSE(cells()[static_cast<size_t>(refused)]->IsSuccess);
  // The offered squares are marked, the others not.
  EXPECT_GT(cells()[static_cast<size_t>(start)]->selected->alpha(), 0.9f);
  EXPECT_FLOAT_EQ(cells()[static_cast<size_t>(refused)]->selected->alpha(), 0.0f);
  tapCell(cells()[static_cast<size_t>(start)]);
  EXPECT_TRUE(cells()[static_cast<size_t>(start)]->IsSuccess);
  EXPECT_EQ(gm().step, 1);
}

// (0,0) then (1,2) then (2,1) on 5x5: the last is no knight's move from (1,2) and is
// refused, however long after the move it comes; the knight's square is marked.
TEST_F(GridKnight, OnlyKnightsMovesFromTheCurrentSquareFromTheMomentOfTheMove) {
  for (double gap : {0.0, 0.5, 0.9, 1.5}) {
    SCOPED_TRACE(gap);
    store.setInt("HorseRide", 4);
    open(Type::HorseRide, STType::None, 4);
    ASSERT_EQ(gm().SizeTxt(), "5x5");
    auto at = [&](int column, int row) { return cells()[static_cast<size_t>(row * 5 + column)]; };
    tapCell(at(0, 0));
    step(gap);
    tapCell(at(1, 2));
    step(gap);
    EXPECT_FALSE(at(2, 1)->NextStep);
    tapCell(at(2, 1));
    EXPECT_FALSE(at(2, 1)->IsSuccess);
    EXPECT_EQ(gm().error, 1);
    EXPECT_EQ(gm().step, 2);
    step(0.5);
    EXPECT_GT(at(1, 2)->current->alpha(), 0.9f);
    EXPECT_FLOAT_EQ(at(0, 0)->current->alpha(), 0.0f);
    // The squares a move from (1,2) are reachable at once, those from (0,0) are not.
    EXPECT_TRUE(at(3, 3)->NextStep);
    EXPECT_FALSE(at(2, 1)->NextStep);
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

}  // namespace
}  // namespace mg
