// Fifteen as a sliding puzzle: the board changes at the tap and the slide is only drawn,
// the moves are counted and taken back one at a time to the dealt board, and the fewest
// moves per size are kept.
#include <map>
#include <queue>

#include "engine/ui/Label.h"
#include "stats/Statistics.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class FifteenMoves : public GridFixture {
 protected:
  // Opens the 3x3 board and waits until its tiles take taps.
  void openBoard() {
    open(Type::Fifteen);
    std::vector<GridItem*> tiles;
    for (GridItem* c : cells())
      if (c->value != 0) tiles.push_back(c);
    waitTappable(tiles);
  }
  // The values in reading order, the gap as 0.
  std::vector<int> board() {
    std::vector<int> out;
    for (GridItem* c : cells()) out.push_back(c->value);
    return out;
  }
  // The tiles beside the gap, in reading order.
  std::vector<int> besideGap() {
    const std::vector<int> b = board();
    const int w = gm().size.x;
    const int gap = static_cast<int>(std::find(b.begin(), b.end(), 0) - b.begin());
    std::vector<int> out;
    for (size_t i = 0; i < b.size(); ++i) {
      const int r = static_cast<int>(i) / w, c = static_cast<int>(i) % w;
      if (std::abs(r - gap / w) + std::abs(c - gap % w) == 1) out.push_back(b[i]);
    }
    return out;
  }
  std::string counter() { return gm().uiCount->text; }
  SceneObject& undoButton() { return *windows.gameManagerScreen->find("btnUndo"); }
  bool undoOn() { return undoButton().activeInHierarchy() && undoButton().get<PushButton>()->interactable; }
  std::string shown(const char* name) {
    SceneObject* o = windows.levelCompleteScreen->find(name);
    return o && o->activeInHierarchy() ? o->get<Label>()->text : "<hidden>";
  }

  // The tiles to slide, in order, that put a 3x3 board in order (breadth-first, fewest moves).
  static std::vector<int> solve(const std::vector<int>& start) {
    const std::vector<int> goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> from;  // board -> (before, tile moved)
    std::queue<std::vector<int>> todo;
    from[start] = {{}, 0};
    todo.push(start);
    while (!todo.empty() && !from.count(goal)) {
      const std::vector<int> b = todo.front();
      todo.pop();
      const int gap = static_cast<int>(std::find(b.begin(), b.end(), 0) - b.begin());
      for (int d : {-3, 3, -1, 1}) {
        const int t = gap + d;
        if (t < 0 || t > 8 || ((d == -1 || d == 1) && t / 3 != gap / 3)) continue;
        std::vector<int> n = b;
        std::swap(n[static_cast<size_t>(gap)], n[static_cast<size_t>(t)]);
        if (from.emplace(n, std::make_pair(b, b[static_cast<size_t>(t)])).second) todo.push(n);
      }
    }
    std::vector<int> path;
    for (std::vector<int> b = goal; b != start; b = from[b].first) path.insert(path.begin(), from[b].second);
    return path;
  }
};

TEST_F(FifteenMoves, ThreeSlidesAreUndoneBackToTheDealtBoard) {
  openBoard();
  const std::vector<int> dealt = board();
  EXPECT_EQ(counter(), "MOVES 0");
  EXPECT_TRUE(undoButton().activeInHierarchy());
  EXPECT_FALSE(undoOn()) << "nothing to take back yet";
  int last = 0;
  for (int n = 1; n <= 3; ++n) {
    const std::vector<int> near = besideGap();
    const int tile = near[0] != last ? near[0] : near[1];  // never straight back
    GridItem* t = cellWith(tile);
    const Vec2 before = t->rect->worldRect().centre();
    tapCell(t);
    last = tile;
    // The board changed at the tap; the face is drawn on its way from where it stood.
    EXPECT_NE(t->rect->worldRect().centre(), before);
    EXPECT_NE(t->face->anchoredPosition, Vec2{});
    EXPECT_EQ(counter(), "MOVES " + std::to_string(n));
  }
  EXPECT_NE(board(), dealt);
  EXPECT_TRUE(undoOn());
  for (int n = 2; n >= 0; --n) {
    ASSERT_TRUE(tap(undoButton()));
    EXPECT_EQ(counter(), "MOVES " + std::to_string(n));
  }
  EXPECT_EQ(board(), dealt);
  EXPECT_FALSE(undoOn());
  ASSERT_TRUE(tap(undoButton()));  // nothing more to take back
  EXPECT_EQ(board(), dealt);
  EXPECT_EQ(counter(), "MOVES 0");
  step(0.2);
  for (GridItem* c : cells()) EXPECT_EQ(c->face->anchoredPosition, Vec2{}) << c->value;
}

// Quick taps keep their rhythm: a tap one frame after a slide is judged on the new board,
// so sliding a tile there and straight back takes two frames.
TEST_F(FifteenMoves, ATapDuringASlideIsJudgedOnTheNewBoard) {
  openBoard();
  const std::vector<int> dealt = board();
  GridItem* t = cellWith(besideGap()[0]);
  tapCell(t);
  EXPECT_NE(board(), dealt);
  tapCell(t);  // the tile is still drawn on its way
  EXPECT_EQ(board(), dealt);
  EXPECT_EQ(counter(), "MOVES 2");
}

// The same solution against the fewest moves that stood before it: none, more, fewer.
TEST_F(FifteenMoves, TheFewestMovesPerSizeOnlyImprove) {
  struct Case {
    const char* what;
    int before;  // -1: none yet
    bool newBest;
  };
  for (const Case& c : {Case{"first time", -1, false}, Case{"beats the best", 400, true}, Case{"more than the best", 1, false}}) {
    SCOPED_TRACE(c.what);
    store.deleteKey("Fifteen");
    store.deleteKey("statsBests");
    if (c.before >= 0) Statistics::Instance().recordGridWin("Fifteen", "3x3", -1, 0, c.before);
    openBoard();
    const std::vector<int> path = solve(board());
    // Two moves more than needed: one slide taken back by undo counts nothing, one slide
    // and its way back count two.
    const int extra = besideGap()[0];
    tapCell(cellWith(extra));
    ASSERT_TRUE(tap(undoButton()));
    tapCell(cellWith(extra));
    tapCell(cellWith(extra));
    for (int tile : path) {
      tapCell(cellWith(tile));
      frames(1);
    }
    const int moves = static_cast<int>(path.size()) + 2;
    step(1.5);
    ASSERT_TRUE(isOn(windows.levelCompleteScreen));
    const int best = c.before >= 0 ? std::min(c.before, moves) : moves;
    EXPECT_EQ(Statistics::Instance().bestMoves("Fifteen", "3x3"), best);
    EXPECT_EQ(shown("Score"), "MOVES " + std::to_string(moves));
    EXPECT_EQ(shown("BestScore"), c.newBest ? "NEW BEST!" : "BEST " + std::to_string(best) + " MOVES");
    EXPECT_EQ(Statistics::Instance().report()["kinds"]["Fifteen"]["bestMoves"]["3x3"], best);
    UIExtentions::Deactivate(windows.levelCompleteScreen);
    UIExtentions::Deactivate(windows.gameManagerScreen);
    step(1);
  }
}

}  // namespace
}  // namespace mg
