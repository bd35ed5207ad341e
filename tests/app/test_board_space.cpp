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

}  // namespace
}  // namespace mg::app
