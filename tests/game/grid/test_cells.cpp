// Cell timings and tap rules of the kinds, in exact virtual time.
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

using GridCells = GridFixture;

TEST_F(GridCells, SquaresShowFromOneToTwoSecondsAndWakeAtFourAndAHalf) {
  open(Type::Squares);  // the deal happened at 0.2 s after opening
  const double dealt = runtime.time() - 0.25 + 0.2;
  GridItem* target = nullptr;
  for (GridItem* c : cells())
    if (c->value > 0) target = c;
  ASSERT_NE(target, nullptr);
  auto at = [&](double t) { step(dealt + t - runtime.time()); };
  at(0.5);
  EXPECT_GT(target->color->alpha(), 0.3f);
  EXPECT_LT(target->color->alpha(), 0.7f);
  at(1.5);
  EXPECT_FLOAT_EQ(target->color->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(target->background->alpha(), 0.0f);
  at(3.02);
  EXPECT_FLOAT_EQ(target->color->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(target->background->alpha(), 1.0f);
  at(4.48);
  EXPECT_FALSE(target->isInteractable());
  at(4.52);
  EXPECT_TRUE(target->isInteractable());
}

TEST_F(GridCells, NumbersOutOfOrderCountAnErrorAndStayTappable) {
  open(Type::Numbers);
  std::vector<GridItem*> numbers;
  for (GridItem* c : cells())
    if (c->value > 0) numbers.push_back(c);
  std::sort(numbers.begin(), numbers.end(), [](GridItem* a, GridItem* b) { return a->value < b->value; });
  ASSERT_EQ(numbers.size(), 3u);
  step(5);
  for (GridItem* c : cells()) EXPECT_EQ(c->isInteractable(), c->value > 0);
  tapCell(numbers[2]);
  EXPECT_EQ(gm().error, 1);
  EXPECT_TRUE(numbers[2]->isInteractable());
  EXPECT_EQ(gm().uiError->text, "MISTAKES 1/3");
  tapCell(numbers[0]);
  EXPECT_TRUE(numbers[0]->IsSuccess);
  EXPECT_EQ(gm().uiCount->text, "STAGE 1/3");
}

TEST_F(GridCells, ColorsFillsExactlyCountCellsWithRealColours) {
  for (int round = 0; round < 20; ++round) {
    gm().SetType(Type::Colors, STType::None, 3 + round % 4, 1, 0);
    gm().SetSize(3, 3 + round % 4, 1, 0);
    gm().LoadLevel();
    step(0.15);
    int coloured = 0;
    for (GridItem* c : cells()) {
      EXPECT_LT(c->value, gm().paletteSize());
      coloured += c->value > 0 ? 1 : 0;
    }
    EXPECT_EQ(coloured, 3 + round % 4);
  }
}

TEST_F(GridCells, KnightInACornerOfFiveByFiveMarksTwoCells) {
  open(Type::HorseRide, STType::None, 4);
  ASSERT_EQ(gm().SizeTxt(), "5x5");
  tapCell(cells()[0]);
  step(1.0);
  int marked = 0;
  for (GridItem* c : cells()) marked += c->NextStep ? 1 : 0;
  EXPECT_EQ(marked, 2);
  EXPECT_TRUE(cells()[7]->NextStep);   // one row down, two columns right
  EXPECT_TRUE(cells()[11]->NextStep);  // two rows down, one column right
  // An unmarked cell is an error once the move has counted (0.1 s after the marking);
  // a visited one is ignored.
  step(0.1);
  tapCell(cells()[1]);
  EXPECT_EQ(gm().error, 1);
  tapCell(cells()[0]);
  EXPECT_EQ(gm().error, 1);
}

TEST_F(GridCells, KnightsDeadEndOpensItsPopupOneSecondLater) {
  // On 3x4, everything visited but the top-left two cells; the knight moves to the
  // centre of row 1, from where neither of them is a knight's move away.
  open(Type::HorseRide, STType::None, 2);
  ASSERT_EQ(gm().SizeTxt(), "3x4");
  std::vector<GridItem*> all = cells();
  for (GridItem* c : all) c->IsSuccess = true;
  all[0]->IsSuccess = all[1]->IsSuccess = all[4]->IsSuccess = false;
  gm().step = 9;
  all[4]->NextStep = true;
  tapCell(all[4]);
  const double moved = runtime.time();
  step(1.0 - 0.02);  // the marking at the move finds nothing; the popup follows a second later
  EXPECT_FALSE(isOn(windows.errorNoStepPopup));
  step(moved + 1.0 + 0.02 - runtime.time());
  EXPECT_TRUE(isOn(windows.errorNoStepPopup));
}

TEST_F(GridCells, FifteenMovesOnlyOrthogonalNeighboursOfTheGap) {
  open(Type::Fifteen);
  step(3);
  std::vector<GridItem*> all = cells();
  ASSERT_EQ(all.back()->value, 0);  // the gap starts bottom-right
  const int diagonal = all[4]->value, above = all[5]->value;
  tapCell(all[4]);
  EXPECT_EQ(cells()[4]->value, diagonal);
  tapCell(all[8]);  // the gap itself
  EXPECT_EQ(cells()[8]->value, 0);
  tapCell(all[5]);
  EXPECT_EQ(cells()[8]->value, above);
  EXPECT_EQ(cells()[5]->value, 0);
  EXPECT_EQ(cells()[8]->IsSuccess, above == 9);
  EXPECT_EQ(gm().error, 0);  // slides are never errors
}

TEST_F(GridCells, FindPairMismatchLocksTheBoardForOneSecond) {
  open(Type::FindPair);
  ASSERT_EQ(gm().uiError->text, "MISTAKES 0/8");
  const auto [a, b, third] = threeUnequalCards();
  ASSERT_NE(third, nullptr);
  tapCell(a);
  tapCell(b);
  step(1.0);  // both pictures are in
  EXPECT_TRUE(gm().IsErrorFindPair);
  EXPECT_EQ(gm().error, 1);
  tapCell(third);
  step(0.5);
  EXPECT_TRUE(gm().PrevSelected == a);
  EXPECT_FLOAT_EQ(third->icon->alpha(), 0.0f);  // ignored during the lock
  step(0.6);
  EXPECT_FALSE(gm().IsErrorFindPair);
  // A new board while a mismatch shows must not leave the board locked.
  tapCell(a);
  tapCell(b);
  step(1.05);
  ASSERT_TRUE(gm().IsErrorFindPair);
  gm().LoadLevel();
  step(0.15);
  EXPECT_FALSE(gm().IsErrorFindPair);
  tapCell(cells()[0]);
  step(1.05);
  EXPECT_TRUE(gm().PrevSelected);
}

TEST_F(GridCells, SchulteWithEnglishLettersShowsTheAlphabet) {
  open(Type::ST, STType::En, 4);
  for (GridItem* c : cells()) EXPECT_EQ(c->uiValue->text, std::string(1, static_cast<char>('A' + c->value - 1)));
  tapCell(cellWith(3));  // 1 is expected
  EXPECT_EQ(gm().error, 1);
  tapCell(cellWith(1));
  EXPECT_TRUE(cellWith(1)->IsSuccess);
}

TEST_F(GridCells, SequenceShowsTheNextPictureOnePointOneSecondsAfterTheStage) {
  open(Type::Sequence);
  waitTappable(cells());
  GridItem* first = cellWith(0);
  GridItem* second = cellWith(1);
  tapCell(first);
  const double tapped = runtime.time();
  step(1.1 - kFrame);
  EXPECT_FLOAT_EQ(second->icon->alpha(), 0.0f);
  EXPECT_FALSE(second->isInteractable());  // the board rests between the stage and the next show
  step(tapped + 1.1 + 0.5 - runtime.time());
  EXPECT_GT(second->icon->alpha(), 0.3f);
  EXPECT_FALSE(second->isInteractable());
}

}  // namespace
}  // namespace mg
