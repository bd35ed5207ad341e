// Taps as fast as a player can make them (one frame apart): each is judged against the
// board it changes, at once, and a stage or a board ends once.
#include <map>

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "grid/KnightTour.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridSpeed : public GridFixture {
 protected:
  bool won() { return isOn(windows.levelCompleteScreen); }

  void playSchulteFast() {
    waitTappable(cells());
    for (int v : std::vector<int32_t>(gm().number)) tapCell(cellWith(v));
    step(1.2);
  }
  void playSequenceFast() {
    for (int stage = 0; stage < 100 && !won(); ++stage) {
      waitTappable(cells());
      const int last = gm().step;
      for (int v = 0; v <= last; ++v) tapCell(cellWith(v));
      step(1.2);
    }
  }
  void playFindPairFast() {
    std::map<int, std::vector<GridItem*>> pairs;
    for (GridItem* c : cells()) pairs[c->value].push_back(c);
    for (auto& [v, two] : pairs) {
      tapCell(two[0]);
      tapCell(two[1]);
    }
    step(1.2);
  }
  void playKnightFast() {
    const int x = gm().size.x, y = gm().size.y;
    std::vector<int> path;
    for (int start = 0; start < x * y && path.empty(); ++start)
      if (gm().knightStarts()[static_cast<size_t>(start)]) path = knight::findTour(x, y, start, 1'000'000);
    ASSERT_EQ(static_cast<int>(path.size()), x * y);
    for (int sq : path) tapCell(cells()[static_cast<size_t>(sq)]);
    step(1.2);
  }
};

TEST_F(GridSpeed, RightTapsOneFrameApartAreRightAndEachStageCountsOnce) {
  struct Case {
    const char* what;
    Type type;
    STType st;
    int key;
    int stages;  // for the memory kinds: stages of the level
  } cases[] = {
      {"Schulte 3x3", Type::ST, STType::Numberal, 0, 0},
      {"Schulte letters 4x5", Type::ST, STType::En, 3, 0},
      {"Squares 3x3", Type::Squares, STType::None, 0, 3},
      {"Numbers 3x3", Type::Numbers, STType::None, 0, 3},
      {"Colors 3x3", Type::Colors, STType::None, 0, 3},
      {"Colors 3x4", Type::Colors, STType::None, 2, 4},
      {"Sequence 3x3", Type::Sequence, STType::None, 0, 0},
      {"FindPair 4x4", Type::FindPair, STType::None, 1, 0},
      {"knight's ride 3x4", Type::HorseRide, STType::None, 2, 0},
      {"knight's ride 5x5", Type::HorseRide, STType::None, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gm().SetType(c.type, c.st, 3, 1, 0);
    store.setInt(gm().progressKey(), c.key);  // the highest unlocked level: its win opens level completion
    open(c.type, c.st, c.key);
    switch (c.type) {
      case Type::Squares:
      case Type::Numbers:
      case Type::Colors: EXPECT_EQ(playMemory(c.type), c.stages); break;
      case Type::ST: playSchulteFast(); break;
      case Type::Sequence: playSequenceFast(); break;
      case Type::FindPair: playFindPairFast(); break;
      case Type::HorseRide: playKnightFast(); break;
      default: break;
    }
    EXPECT_EQ(gm().error, 0);
    EXPECT_TRUE(won()) << "step " << gm().step << " of " << gm().SizeTxt() << ", key " << gm().key() << ", cur " << gm().curKey
                       << ", picker " << isOn(windows.selectLevelPopup);
    step(2);  // level completion stores the win and pays before it is left
    windows.levelCompleteScreen->setActive(false);
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

// A third card tapped while an unequal pair is turning is not turned and is no error.
TEST_F(GridSpeed, AThirdCardDuringAnUnequalTurnIsIgnored) {
  open(Type::FindPair, STType::None, 1);
  const auto [a, b, third] = threeUnequalCards();
  ASSERT_NE(third, nullptr);
  tapCell(a);
  tapCell(b);
  tapCell(third);
  EXPECT_EQ(gm().error, 1);
  step(3);
  EXPECT_EQ(gm().error, 1);
  EXPECT_FALSE(gm().IsErrorFindPair);
  EXPECT_FLOAT_EQ(third->icon->alpha(), 0.0f);
  EXPECT_FALSE(gm().PrevSelected);
}

// Two wrong and one right: in Sequence a right tap right after another is judged against
// the next position, not the one just found.
TEST_F(GridSpeed, SequenceJudgesEachTapAgainstTheNextPosition) {
  open(Type::Sequence);
  waitTappable(cells());
  tapCell(cellWith(0));
  step(1.2);
  waitTappable(cells());
  tapCell(cellWith(0));
  tapCell(cellWith(1));  // one frame later: position 1 is expected now
  EXPECT_EQ(gm().error, 0);
  EXPECT_EQ(gm().step, 2);
}

}  // namespace
}  // namespace mg
