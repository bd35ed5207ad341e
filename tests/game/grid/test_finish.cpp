// A board finishes once; a board left before its finish shows nothing and keeps its
// win; a won board opens no error popup.
#include <map>

#include "economy/CurrencyManager.h"
#include "grid/LevelComplete.h"
#include "shell/UIController.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridFinish : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    store.setInt("reviewShow", 1);
  }
  int balance() { return CurrencyManager::Instance().GetCoinBalance(); }
  // A Schulte 3x3 with every value tapped but the last, one frame apart.
  GridItem* schulteAllButLast() {
    open(Type::ST, STType::Numberal, 0);
    waitTappable(cells());
    const std::vector<int32_t> order = gm().number;
    for (size_t i = 0; i + 1 < order.size(); ++i) tapCell(cellWith(order[i]));
    return cellWith(order.back());
  }
};

// The last two pairs of FindPair matched one frame apart: one finish, and a word level
// solved afterwards is completed as a word level.
TEST_F(GridFinish, ABoardFinishesOnceAndTheNextCompletionKnowsItsGame) {
  store.setInt("FindPair", 1);
  open(Type::FindPair, STType::None, 1);
  std::map<int, std::vector<GridItem*>> pairs;
  for (GridItem* c : cells()) pairs[c->value].push_back(c);
  const int before = balance();
  for (auto& [v, two] : pairs) {
    tapCell(two[0]);
    tapCell(two[1]);
  }
  step(3);
  ASSERT_TRUE(isOn(windows.levelCompleteScreen));
  EXPECT_EQ(store.getInt("FindPair", -1), 2);
  EXPECT_EQ(balance(), before + LevelComplete::kCoinReward);
  ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
  step(1);
  EXPECT_FALSE(isOn(windows.levelCompleteScreen));
  UIController::Instance().OnLevelCompleted();  // a word level solved
  step(2);
  auto* done = windows.levelCompleteScreen->get<LevelComplete>();
  EXPECT_FALSE(done->forGrid());
  EXPECT_EQ(store.getInt("FindPair", -1), 2);
}

// Leaving a board before its finish: nothing opens over the home screen; a win is
// stored on the ladder of the kind that was won, with its reward; a hint paid for and
// not yet given is given back.
TEST_F(GridFinish, ABoardLeftBeforeItsFinishShowsNothingAndKeepsItsWin) {
  struct Case {
    const char* what;
    bool win;       // the last value tapped before leaving
    bool hint;      // a search hint bought just before leaving
    bool otherKind; // another kind picked instead of going home
  } cases[] = {
      {"last tap then Back", true, false, false},
      {"search hint bought then Back", false, true, false},
      {"last tap then FindPair picked", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store.deleteKey("ST-Numberal");
    store.deleteKey("FindPair");
    GridItem* last = schulteAllButLast();
    const int before = balance();
    if (c.win) tapCell(last);
    if (c.hint) {
      ASSERT_TRUE(tapObject("btnSearsh"));
      step(0.3);
      ASSERT_TRUE(tapObject("btnYes", windows.searchPopup));
      EXPECT_EQ(balance(), before - 100);
      step(0.3);  // the touch gate opens again
    }
    if (c.otherKind) {
      gm().SetType(Type::FindPair, STType::None, 3, 1, 0);
    } else {
      ASSERT_TRUE(tapObject("btnBack"));
    }
    step(3);
    EXPECT_FALSE(isOn(windows.levelCompleteScreen));
    EXPECT_FALSE(isOn(windows.selectLevelPopup));
    EXPECT_EQ(store.getInt("ST-Numberal", 0), c.win ? 1 : 0);
    EXPECT_EQ(store.getInt("FindPair", 0), 0);
    EXPECT_EQ(balance(), before + (c.win ? LevelComplete::kCoinReward : 0));
    windows.levelCompleteScreen->setActive(false);
    windows.gameManagerScreen->setActive(false);
    windows.homeScreen->setActive(false);
    step(0.1);
  }
}

// The third error and the winning tap in the same second: no error popup over the next
// level. Many quick wrong taps open the popup once; after "Levels" it stays closed.
TEST_F(GridFinish, AWonBoardOpensNoErrorPopupAndTheLimitOpensItOnce) {
  open(Type::ST, STType::Numberal, 0);
  waitTappable(cells());
  for (int i = 0; i < 3; ++i) tapCell(cellWith(9));  // 1 is expected
  ASSERT_EQ(gm().error, 3);
  for (int v : std::vector<int32_t>(gm().number)) tapCell(cellWith(v));
  step(2);
  EXPECT_TRUE(isOn(windows.levelCompleteScreen));
  EXPECT_FALSE(isOn(windows.errorPopup));
  step(2);
  ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
  step(2);
  EXPECT_FALSE(isOn(windows.errorPopup));

  windows.gameManagerScreen->setActive(false);
  open(Type::Squares);
  step(5);
  std::vector<GridItem*> blanks;
  for (GridItem* c : cells())
    if (c->value == 0) blanks.push_back(c);
  for (GridItem* c : blanks) tapCell(c);
  ASSERT_GE(gm().error, 5) << UIController::Instance().Peek();
  step(1.1);
  ASSERT_TRUE(isOn(windows.errorPopup));
  ASSERT_TRUE(tapObject("btnYes", windows.errorPopup));
  step(2);
  EXPECT_TRUE(isOn(windows.selectLevelPopup));
  EXPECT_FALSE(isOn(windows.errorPopup));
}

}  // namespace
}  // namespace mg
