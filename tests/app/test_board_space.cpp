#include <cmath>

#include "AppFixture.h"
#include "engine/ui/Box.h"

namespace mg::app {
namespace {

using BoardSpace = AppFixture;

// A small board grows into a tall phone's room as a whole (its cells keep the side the
// rules give them), stays clear of the counters above it and the hint buttons below it,
// and takes taps where it is drawn.
TEST_F(BoardSpace, ASmallBoardGrowsIntoATallScreenAndStaysBetweenItsBars) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  store.setInt("HowToSeen-Squares", 1);
  struct Case {
    int w, h;
    float minWidth, maxWidth;  // of the board, in canvas units
  } cases[] = {{1080, 1920, 880, 990}, {1080, 2400, 880, 990}, {1536, 2048, 880, 990}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    start(c.w, c.h);
    run("wait 1");
    run("tap HomeScreen btnRemember");
    run("wait 1");
    ASSERT_EQ(run("tap RememberScreen btnGame-Squares")["tapped"], "btnGame-Squares");
    run("wait 3");
    SceneObject* grid = runtime().findObject("Grid");
    ASSERT_NE(grid, nullptr);
    SceneObject* first = grid->find("cell-0");
    SceneObject* last = grid->find("cell-8");
    ASSERT_TRUE(first && last);
    const Rect a = first->get<Box>()->worldRect(), b = last->get<Box>()->worldRect();
    const float width = b.x + b.w - a.x;
    EXPECT_GE(width, c.minWidth);
    EXPECT_LE(width, c.maxWidth);
    const Rect counter = runtime().findObject("Count")->get<Box>()->worldRect();
    const Rect hints = runtime().findObject("btnSearsh")->get<Box>()->worldRect();
    EXPECT_LT(a.y + a.h, counter.y);   // the top row below the counters
    EXPECT_GT(b.y, hints.y + hints.h);  // the bottom row above the hint buttons
    // A tap at a cell's drawn middle is that cell's.
    run("wait 6");
    EXPECT_EQ(run("tap GameManagerScreen cell-4")["tapped"], "cell-4");
  }
}

// A board on screen when the phone turns or the window changes shape is placed again in
// its new room at the next frame, without a new deal.
TEST_F(BoardSpace, ABoardOnScreenIsPlacedAgainWhenTheScreenChangesShape) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  store.setInt("HowToSeen-Squares", 1);
  start(1080, 2400);
  run("wait 1");
  run("tap HomeScreen btnRemember");
  run("wait 1");
  ASSERT_EQ(run("tap RememberScreen btnGame-Squares")["tapped"], "btnGame-Squares");
  run("wait 3");
  const auto cells = run("grid")["cells"];
  auto boardFits = [&] {
    const Rect a = runtime().findObject("cell-0")->get<Box>()->worldRect();
    const Rect b = runtime().findObject("cell-8")->get<Box>()->worldRect();
    const Rect counter = runtime().findObject("Count")->get<Box>()->worldRect();
    const Rect hints = runtime().findObject("btnSearsh")->parent()->get<Box>()->worldRect();  // the hint bar
    const Vec2 canvas = runtime().canvasSize();
    // Inside the screen, clear of the bars, and in the middle of the room between them.
    const float middle = (a.y + a.h + b.y) / 2, room = (counter.y + hints.y + hints.h) / 2;
    return a.y + a.h < counter.y && b.y > hints.y + hints.h && a.x >= 0 && b.x + b.w <= canvas.x &&
           std::abs(middle - room) < 2;
  };
  ASSERT_TRUE(boardFits());
  for (const auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    session->setScreen(w, h);
    run("frames 2");
    EXPECT_TRUE(boardFits());
    EXPECT_EQ(run("grid")["cells"], cells);  // the same board, not a new deal
  }
}

}  // namespace
}  // namespace mg::app
