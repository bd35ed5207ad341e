// The time a board takes, in virtual time: the Schulte table's clock runs from the first
// moment a cell takes a tap to the last right tap, stands still while a popup covers the
// board or the app is in the background, and level completion shows it with the best.
#include "engine/ui/Label.h"
#include "grid/BoardClock.h"
#include "grid/LevelComplete.h"
#include "stats/Statistics.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

// Frames of 1/64 s: every moment below is a whole number of frames, so sums are exact.
constexpr double kDt = 1.0 / 64;

class BoardTime : public GridFixture {
 protected:
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) runtime.step(kDt);
  }
  void tapNow(SceneObject& o) {
    runtime.tap(o.get<Box>()->worldRect().centre());
    runtime.step(kDt);
  }
  // Opens the 3x3 numbers table and returns the moment its cells first take a tap.
  double openSchulte() {
    gm().SetType(Type::ST, STType::Numberal, 3, 1, 0);
    UIExtentions::Activate(windows.gameManagerScreen);
    for (int i = 0; i < 64; ++i) {
      const auto all = cells();
      if (!all.empty() && std::all_of(all.begin(), all.end(), [](GridItem* c) { return c->isInteractable(); }))
        return runtime.time();
      runtime.step(kDt);
    }
    ADD_FAILURE() << "the table took no taps";
    return 0;
  }
  // Taps 1 .. 9 in order, `gaps[i]` seconds before tap i (the first gap counts from now);
  // `between` runs after tap i when given.
  void playInOrder(const std::vector<double>& gaps, const std::function<void(int)>& between = {}) {
    for (int v = 1; v <= 9; ++v) {
      run(gaps[static_cast<size_t>(v - 1)] - kDt);  // the tap's own frame is the last one
      tapNow(cellWith(v)->object());
      if (between) between(v);
    }
  }
  std::string shown(const char* name) {
    SceneObject* o = windows.levelCompleteScreen->find(name);
    return o && o->activeInHierarchy() ? o->get<Label>()->text : "<hidden>";
  }
};

const std::vector<double> kGaps = {0.5, 0.25, 0.75, 0.25, 1.0, 0.5, 0.25, 0.5, 1.25};  // 5.25 s in all

// The same play against the best that stood before it: none, a slower one, a faster one.
TEST_F(BoardTime, ASchulteTableIsTimedFromItsFirstTapToItsLastAndKeepsTheBest) {
  struct Case {
    const char* what;
    double before;  // -1: no best yet
    double best;
    const char* bestLine;
  };
  const Case cases[] = {
      {"first time", -1, 5.25, "BEST 0:05.3"},
      {"beats the best", 6.0, 5.25, "NEW BEST!"},
      {"slower than the best", 4.5, 4.5, "BEST 0:04.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.deleteAll();
    store.setInt(HowToCard::seenKey(Type::ST), 1);
    if (c.before >= 0) Statistics::Instance().recordGridWin("ST", "3x3", c.before, 0);
    const double first = openSchulte();
    EXPECT_EQ(gm().clock->seconds(), 0);
    playInOrder(kGaps);
    EXPECT_EQ(gm().clock->seconds(), 5.25);
    EXPECT_EQ(runtime.time() - first, 5.25);  // the last tap ended the count
    run(2);
    ASSERT_TRUE(isOn(windows.levelCompleteScreen));
    EXPECT_EQ(gm().lastScore().seconds, 5.25);
    EXPECT_EQ(Statistics::Instance().bestTime("ST", "3x3"), c.best);
    EXPECT_EQ(shown("Score"), "TIME 0:05.3");
    EXPECT_EQ(shown("BestScore"), c.bestLine);
    EXPECT_EQ(Statistics::Instance().report()["kinds"]["ST"]["won"], c.before >= 0 ? 2 : 1);
    UIExtentions::Deactivate(windows.levelCompleteScreen);
    UIExtentions::Deactivate(windows.gameManagerScreen);
    run(1);
  }
}

// A popup over the board and a stay in the background are not counted; the clock shows
// whole seconds while it runs.
TEST_F(BoardTime, APopupOrTheBackgroundStopsTheClock) {
  openSchulte();
  SceneObject* searchPopup = runtime.findObject("SearchPopup");
  ASSERT_NE(searchPopup, nullptr);
  double covered = 0;
  playInOrder(kGaps, [&](int v) {
    if (v == 3) {
      EXPECT_EQ(gm().clock->label->text, "0:01");
      // The board is in front for the frame of this tap; the popup covers it from then on.
      tapNow(*windows.gameManagerScreen->find("btnSearsh"));
      const double opened = runtime.time();
      EXPECT_TRUE(isOn(searchPopup));
      run(2);
      ASSERT_TRUE(tapObject("btnClose", searchPopup));
      while (isOn(searchPopup)) runtime.step(kDt);
      covered = runtime.time() - opened;
    }
    if (v == 6) {
      runtime.pause(true);
      run(30);
      runtime.pause(false);
    }
  });
  EXPECT_GT(covered, 2);
  run(2);  // level completion records the score
  EXPECT_EQ(gm().lastScore().seconds, std::round((5.25 + kDt) * 1000) / 1000);  // kept to the millisecond
}

}  // namespace
}  // namespace mg
