// What a board shows and sounds at a tap: a wrong tap's mark in full at once, the knight
// on its square with its trail filled and its next moves outlined, paired cards drawn as
// paired, the swatch that cannot be picked, and one sound per judged tap.
#include <algorithm>

#include "audio/AudioController.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridLooks : public GridFixture {
 protected:
  // A dealt Numbers board, its three numbers smallest first, tappable.
  std::vector<GridItem*> openNumbers() {
    open(Type::Numbers);
    std::vector<GridItem*> numbers;
    for (GridItem* c : cells())
      if (c->value > 0) numbers.push_back(c);
    std::sort(numbers.begin(), numbers.end(), [](GridItem* a, GridItem* b) { return a->value < b->value; });
    waitTappable(numbers);
    return numbers;
  }
  // The clips played by tapping `c` (the tap's own frame).
  std::vector<std::string> soundsOf(GridItem* c) {
    const size_t before = audio.oneShots.size();
    tapCell(c);
    std::vector<std::string> out;
    for (size_t i = before; i < audio.oneShots.size(); ++i) out.push_back(audio.oneShots[i].clip);
    return out;
  }
  const AudioController& sounds() { return AudioController::Instance(); }
};

// Two wrong taps in quick and slow succession: each cell is red in full in the frame of
// its tap and the mistakes counter has moved with it; the mark holds three seconds and
// is gone a second later.
TEST_F(GridLooks, AWrongTapIsRedAndCountedInItsOwnFrame) {
  for (double gap : {0.07, 0.6}) {
    SCOPED_TRACE(gap);
    std::vector<GridItem*> n = openNumbers();
    const double first = runtime.time();
    tapCell(n[2]);
    EXPECT_FLOAT_EQ(n[2]->error->alpha(), 1.0f);
    EXPECT_EQ(gm().uiError->text, "MISTAKES 1/3");
    EXPECT_TRUE(n[2]->isInteractable());
    step(gap);
    tapCell(n[1]);
    EXPECT_FLOAT_EQ(n[1]->error->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(n[2]->error->alpha(), 1.0f);
    EXPECT_EQ(gm().error, 2);
    EXPECT_EQ(gm().uiError->text, "MISTAKES 2/3");
    step(first + 2.95 - runtime.time());
    EXPECT_FLOAT_EQ(n[2]->error->alpha(), 1.0f);
    step(first + 3.5 - runtime.time());
    EXPECT_NEAR(n[2]->error->alpha(), 0.5f, 0.02f);
    step(first + 4.05 - runtime.time());
    EXPECT_FLOAT_EQ(n[2]->error->alpha(), 0.0f);
    windows.gameManagerScreen->setActive(false);
    step(0.1);
  }
}

// Tapping the same wrong cell again starts its mark over: it does not fade on the
// schedule of the first tap.
TEST_F(GridLooks, AWrongTapAgainHoldsTheMarkFromTheNewTap) {
  std::vector<GridItem*> n = openNumbers();
  tapCell(n[2]);
  step(2.0);
  const double second = runtime.time();
  tapCell(n[2]);
  EXPECT_EQ(gm().error, 2);
  step(second + 2.95 - runtime.time());
  EXPECT_FLOAT_EQ(n[2]->error->alpha(), 1.0f);
}

// Mid-ride on 5x5 after (0,0) and (1,2): the knight stands on (1,2), (0,0) is filled and
// no longer outlined, the squares a move from (1,2) are outlined and the others are not.
TEST_F(GridLooks, TheKnightStandsOnItsSquareWithItsTrailFilledAndItsMovesOutlined) {
  store.setInt("HorseRide", 4);
  open(Type::HorseRide, STType::None, 4);
  ASSERT_EQ(gm().SizeTxt(), "5x5");
  auto at = [&](int column, int row) { return cells()[static_cast<size_t>(row * 5 + column)]; };
  step(1.2);
  ASSERT_FLOAT_EQ(at(0, 0)->selected->alpha(), 1.0f);  // a first square, offered
  tapCell(at(0, 0));
  EXPECT_FLOAT_EQ(at(0, 0)->current->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(at(0, 0)->selected->alpha(), 0.0f);  // at once, not after a fade
  step(1.2);
  tapCell(at(1, 2));
  step(1.2);
  GridItem* knight = at(1, 2);
  EXPECT_FLOAT_EQ(knight->current->alpha(), 1.0f);
  EXPECT_EQ(knight->current->sprite.path, "Pictures/UI/knight");
  EXPECT_GT(knight->current->sprite.width, 0) << "the knight picture was not found";
  EXPECT_FLOAT_EQ(at(0, 0)->current->alpha(), 0.0f);
  for (GridItem* visited : {at(0, 0), at(1, 2)}) {
    EXPECT_FLOAT_EQ(visited->color->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(visited->selected->alpha(), 0.0f);
  }
  const std::vector<std::pair<int, int>> moves = {{3, 1}, {3, 3}, {2, 0}, {2, 4}, {0, 4}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      if ((c == 0 && r == 0) || (c == 1 && r == 2)) continue;
      const bool next = std::find(moves.begin(), moves.end(), std::pair{c, r}) != moves.end();
      SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
      EXPECT_EQ(at(c, r)->NextStep, next);
      EXPECT_FLOAT_EQ(at(c, r)->selected->alpha(), next ? 1.0f : 0.0f);
      EXPECT_FLOAT_EQ(at(c, r)->color->alpha(), 0.0f);
    }
  EXPECT_EQ(gm().uiCount->text, "VISITED 2/25");
}

// A pair found is drawn as found from its tap on; a card turned and waiting, or an
// unequal pair, is not.
TEST_F(GridLooks, FoundPairsAreDrawnAsFound) {
  open(Type::FindPair);
  std::vector<GridItem*> all = cells();
  GridItem* a = all[0];
  GridItem* partner = nullptr;
  GridItem* other = nullptr;
  for (GridItem* c : all) {
    if (c == a) continue;
    if (c->value == a->value) partner = c;
    else if (!other) other = c;
  }
  ASSERT_TRUE(partner && other);
  tapCell(a);
  EXPECT_FALSE(a->foundMark->activeSelf());
  tapCell(other);  // unequal
  EXPECT_FALSE(a->foundMark->activeSelf());
  EXPECT_FALSE(other->foundMark->activeSelf());
  step(2.5);  // the unequal pair has closed
  tapCell(a);
  tapCell(partner);
  for (GridItem* c : {a, partner}) {
    EXPECT_TRUE(c->foundMark->activeSelf());
    EXPECT_TRUE(c->foundMark->activeInHierarchy());
  }
  EXPECT_FALSE(other->foundMark->activeSelf());
  EXPECT_EQ(gm().uiCount->text, "PAIRS 1/8");
}

// The "no colour" swatch looks as it is: greyed, under a no-entry sign, and a tap on it
// paints nothing.
TEST_F(GridLooks, TheSwatchThatCannotBePickedLooksItAndPaintsNothing) {
  open(Type::Colors);
  step(5);
  SceneObject* swatch = windows.gameManagerScreen->find("swatch-0");
  ASSERT_NE(swatch, nullptr);
  auto* b = swatch->get<PushButton>();
  EXPECT_FALSE(b->interactable);
  EXPECT_LT(b->disabledAlpha, 1.0f);
  SceneObject* sign = swatch->find("NoEntry");
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->activeInHierarchy());
  EXPECT_GT(sign->get<Picture>()->sprite.width, 0) << "the no-entry picture was not found";
  for (int i = 1; i < 8; ++i) {
    SceneObject* s = windows.gameManagerScreen->find("swatch-" + std::to_string(i));
    EXPECT_TRUE(s->get<PushButton>()->interactable) << i;
    EXPECT_EQ(s->find("NoEntry"), nullptr) << i;
  }
  GridItem* cell = nullptr;
  for (GridItem* c : cells())
    if (c->value > 0) cell = c;
  tapCell(cell);
  ASSERT_TRUE(tapObject("swatch-0"));
  EXPECT_FALSE(cell->IsSuccess);
  EXPECT_EQ(gm().error, 0);
}

// Each judged tap is heard in its own frame, once; a tap that changes nothing is silent.
TEST_F(GridLooks, TapsAreHeardAtTheTap) {
  std::vector<GridItem*> n = openNumbers();
  EXPECT_EQ(soundsOf(n[1]), std::vector<std::string>{sounds().wrongSound.path});
  EXPECT_EQ(soundsOf(n[0]), std::vector<std::string>{sounds().inputSound.path});
  EXPECT_EQ(soundsOf(n[0]), std::vector<std::string>{});  // already found
  windows.gameManagerScreen->setActive(false);
  step(0.1);

  open(Type::FindPair);
  std::vector<GridItem*> all = cells();
  GridItem* partner = nullptr;
  GridItem* other = nullptr;
  for (GridItem* c : all) {
    if (c == all[0]) continue;
    if (c->value == all[0]->value) partner = c;
    else if (!other) other = c;
  }
  ASSERT_TRUE(partner && other);
  EXPECT_EQ(soundsOf(all[0]), std::vector<std::string>{sounds().revealLetterSound.path});  // a card turns
  EXPECT_EQ(soundsOf(other), std::vector<std::string>{sounds().wrongSound.path});         // no pair
  step(2.5);
  soundsOf(all[0]);
  EXPECT_EQ(soundsOf(partner), std::vector<std::string>{sounds().levelupSound.path});  // a pair
  windows.gameManagerScreen->setActive(false);
  step(0.1);

  open(Type::Fifteen);
  waitTappable({cells().front()});
  all = cells();
  const int x = gm().size.x;
  const auto gap = std::find_if(all.begin(), all.end(), [](GridItem* c) { return c->value == 0; }) - all.begin();
  const long beside = gap % x > 0 ? gap - 1 : gap + 1;
  EXPECT_EQ(soundsOf(all[static_cast<size_t>(beside)]), std::vector<std::string>{sounds().btnPress.path});  // a slide
  const size_t before = audio.oneShots.size();
  gm().OnUndoButtonPressed();
  ASSERT_EQ(audio.oneShots.size(), before + 1);
  EXPECT_EQ(audio.oneShots.back().clip, sounds().inputRevertSound.path);  // the slide taken back
}

}  // namespace
}  // namespace mg
