// Colors: the search hint, swatches and the selection. The counters read as a player
// reads them, and the last level completes the circle.
#include "economy/CurrencyManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "grid/LevelComplete.h"
#include "shell/UIController.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridColors : public GridFixture {
 protected:
  void openColors() {
    open(Type::Colors);
    step(5);
  }
  GridItem* blank() {
    for (GridItem* c : cells())
      if (c->value == 0) return c;
    return nullptr;
  }
  GridItem* target(int skip = 0) {
    for (GridItem* c : cells())
      if (c->value > 0 && skip-- == 0) return c;
    return nullptr;
  }
};

// With a blank cell selected the hint still finds a target, on every deal.
TEST_F(GridColors, SearchWithACellSelectedFindsATarget) {
  for (int deal = 0; deal < 5; ++deal) {
    SCOPED_TRACE(deal);
    openColors();
    GridItem* chosen = blank();
    ASSERT_NE(chosen, nullptr);
    tapCell(chosen);
    gm().OnSearchItem();
    int found = 0;
    for (GridItem* c : cells()) found += c->IsSuccess && c->value > 0 ? 1 : 0;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(gm().error, 0);
    EXPECT_FALSE(chosen->IsSuccess);
    EXPECT_FLOAT_EQ(chosen->selected->alpha(), 0.0f);
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

// A found cell takes no swatch: neither its own colour again nor another.
TEST_F(GridColors, AFoundCellTakesNoSwatch) {
  openColors();
  GridItem* t = target();
  tapCell(t);
  ASSERT_TRUE(tapObject("swatch-" + std::to_string(t->value)));
  ASSERT_TRUE(t->IsSuccess);
  const int wrong = t->value == 1 ? 2 : 1;
  for (int swatch : {t->value, wrong}) {
    tapCell(t);
    ASSERT_TRUE(tapObject("swatch-" + std::to_string(swatch)));
  }
  EXPECT_TRUE(t->IsSuccess);
  EXPECT_EQ(gm().error, 0);
  EXPECT_EQ(gm().countCur, 1);
}

// One selection at a time: selecting a second cell lets the first go.
TEST_F(GridColors, OneCellIsSelectedAtATime) {
  openColors();
  GridItem* a = target(0);
  GridItem* b = target(1);
  tapCell(a);
  tapCell(b);
  step(1.5);
  EXPECT_FLOAT_EQ(a->selected->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(b->selected->alpha(), 1.0f);
  ASSERT_TRUE(tapObject("swatch-" + std::to_string(b->value)));
  EXPECT_TRUE(b->IsSuccess);
  EXPECT_FALSE(a->IsSuccess);
}

class GridCounters : public GridFixture {};

// The success counter as dealt, with the word for what it counts: stage of stages, found
// of all, pairs of all, visited of all.
TEST_F(GridCounters, TheSuccessCounterReadsAsAPlayerReadsIt) {
  struct Case {
    Type type;
    STType st;
    int key;
    const char* dealt;
  } cases[] = {
      {Type::Squares, STType::None, 0, "STAGE 1/3"},    {Type::Squares, STType::None, 10, "STAGE 1/32"},
      {Type::Numbers, STType::None, 4, "STAGE 1/10"},   {Type::Colors, STType::None, 6, "STAGE 1/18"},
      {Type::Sequence, STType::None, 0, "STAGE 1/9"},   {Type::Sequence, STType::None, 10, "STAGE 1/64"},
      {Type::ST, STType::Numberal, 10, "FOUND 0/64"},   {Type::ST, STType::En, 4, "FOUND 0/25"},
      {Type::FindPair, STType::None, 1, "PAIRS 0/8"},   {Type::HorseRide, STType::None, 4, "VISITED 0/25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(GridManager::TypeName(c.type)) + " " + std::to_string(c.key));
    open(c.type, c.st, c.key);
    EXPECT_TRUE(isOn(gm().Count));
    EXPECT_EQ(gm().uiCount->text, c.dealt);
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
  // A right Schulte tap counts one found.
  open(Type::ST, STType::Numberal, 10);
  tapCell(cellWith(1));
  EXPECT_EQ(gm().uiCount->text, "FOUND 1/64");
}

// Completing the last level of a ladder reads 100 % (the Schulte letters end at key 4).
TEST_F(GridCounters, TheLastLevelCompletesTheCircle) {
  struct Case {
    Type type;
    STType st;
    const char* storeKey;
    int key;
  } cases[] = {
      {Type::Squares, STType::None, "Squares", 10},
      {Type::ST, STType::En, "ST-En", 4},
      {Type::FindPair, STType::None, "FindPair", 10},
  };
  store.setInt("reviewShow", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storeKey);
    store.setInt(c.storeKey, c.key);
    open(c.type, c.st, c.key);
    UIController::Instance().OnGridLevelCompleted();
    step(2);
    auto* done = windows.levelCompleteScreen->get<LevelComplete>();
    EXPECT_EQ(done->txtLevelProgress->text, "100%");
    step(6);  // 0.003 a physics step
    EXPECT_GE(done->imgProgressCircle->fillAmount, 1.0f);
    windows.levelCompleteScreen->setActive(false);
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

}  // namespace
}  // namespace mg
