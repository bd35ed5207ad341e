#include <gtest/gtest.h>

#include "driver/SceneReport.h"
#include "engine/ui/Box.h"
#include "render/CanvasFit.h"
#include "tests/app/AppFixture.h"

namespace mg::app {
namespace {

using json = nlohmann::ordered_json;

TEST(CanvasFit, PortraitScreensGetACanvasOfTheirShapeHoldingTheReferenceAndLandscapeKeepsIt) {
  Layer byWidth;
  byWidth.matchWidthOrHeight = 0;
  const Layer halfway;  // the match the scene starts with, before it looks at the screen
  struct Case {
    Vec2 screen;
    Vec2 canvas;
  } cases[] = {
      {{412, 915}, {1080, 915 * 1080.0f / 412}},
      {{1080, 2340}, {1080, 2340}},
      {{1080, 1920}, {1080, 1920}},
      {{540, 960}, {1080, 1920}},
      // Just taller than 9:16: still the full width, never a narrower canvas.
      {{1080, 2000}, {1080, 2000}},
      // A tablet and a square window: the full height, wider than the reference.
      {{820, 1180}, {1920 * 820.0f / 1180, 1920}},
      {{1000, 1000}, {1920, 1920}},
      // Landscape: the reference canvas, bars at the sides.
      {{1280, 720}, {1080, 1920}},
      {{915, 412}, {1080, 1920}},
  };
  for (const Layer* layer : {static_cast<const Layer*>(&byWidth), &halfway}) {
    for (const Case& c : cases) {
      const Vec2 got = canvasForScreen(c.screen, *layer);
      EXPECT_NEAR(got.x, c.canvas.x, 0.01) << c.screen.x << "x" << c.screen.y;
      EXPECT_NEAR(got.y, c.canvas.y, 0.01) << c.screen.x << "x" << c.screen.y;
    }
  }
}

// The same game on a 9:16 screen and on a tall phone.
class CanvasOnScreen : public AppFixture {
 protected:
  // Where the widget lies from the canvas's top and bottom edges, in canvas units.
  struct Edges {
    float fromTop, fromBottom;
  };
  Edges edges(const std::string& window, const std::string& object) {
    const Rect r = runtime().findObject(window)->find(object)->get<Box>()->worldRect();
    return {runtime().canvasSize().y - (r.y + r.h), r.y};
  }
};

TEST_F(CanvasOnScreen, ATallPhoneIsFilledWithoutBarsAndAnchoredWidgetsKeepToTheEdges) {
  start();
  const Edges headerDesigned = edges("HomeScreen", "Header");
  const Edges bonusDesigned = edges("HomeScreen", "btnDailyBonus");
  EXPECT_EQ(session->viewport().canvasArea(), (PixelRect{0, 0, 1080, 1920}));

  driver.reset();
  session.reset();
  start(412, 915);
  const Vec2 canvas = runtime().canvasSize();
  EXPECT_FLOAT_EQ(canvas.x, 1080);
  EXPECT_NEAR(canvas.y, 915 * 1080.0 / 412, 0.01);
  const PixelRect area = session->viewport().canvasArea();
  EXPECT_NEAR(area.x, 0, 0.01);
  EXPECT_NEAR(area.y, 0, 0.01);
  EXPECT_NEAR(area.w, 412, 0.01);
  EXPECT_NEAR(area.h, 915, 0.01);
  // The header stays at the top and the bonus button at the bottom; the extra height
  // goes between them.
  EXPECT_NEAR(edges("HomeScreen", "Header").fromTop, headerDesigned.fromTop, 0.01);
  EXPECT_NEAR(edges("HomeScreen", "btnDailyBonus").fromBottom, bonusDesigned.fromBottom, 0.01);
  EXPECT_GT(edges("HomeScreen", "btnDailyBonus").fromTop, bonusDesigned.fromTop + 400);
}

TEST_F(CanvasOnScreen, ATouchAtAWidgetsScreenBoxReachesIt) {
  start(412, 915);
  run("wait 1");  // the header has slid in
  const json header = run("rect HomeScreen Header");
  ASSERT_TRUE(header.contains("y")) << header.dump();
  // Inside the phone's top edge, in screen pixels, where the bars used to be.
  EXPECT_GT(header["y"].get<double>(), 0);
  EXPECT_LT(header["y"].get<double>() + header["h"].get<double>(), 91);

  // The first launch asks for a language: touch Deutsch where the screen shows it.
  const json box = run("rect SelectLanguage btn-Deutsch");
  ASSERT_TRUE(box.contains("x")) << box.dump();
  const float cx = box["x"].get<float>() + box["w"].get<float>() / 2;
  const float cy = box["y"].get<float>() + box["h"].get<float>() / 2;
  runtime().tap(session->viewport().toCanvas(cx, cy));
  run("wait 1");
  EXPECT_EQ(report::state(runtime(), session->windows())["lang"], "DE");
}

TEST_F(CanvasOnScreen, AWideWindowIsLetterboxedAtTheSides) {
  start(1280, 720);
  EXPECT_EQ(runtime().canvasSize(), (Vec2{1080, 1920}));
  const PixelRect area = session->viewport().canvasArea();
  EXPECT_NEAR(area.x, (1280 - 1080 * 0.375) / 2, 0.01);
  EXPECT_NEAR(area.y, 0, 0.01);
  EXPECT_NEAR(area.h, 720, 0.01);
}

// Started in landscape, turned to portrait and back without a new start: each time the
// header's and the bottom row's buttons lie inside the screen, as after a fresh start.
TEST_F(CanvasOnScreen, ATurnedScreenIsLaidOutAgainAtOnce) {
  start(915, 412);
  run("tap SelectLanguage btn-English");
  run("wait 1");
  struct Screen {
    int w, h;
  } turns[] = {{412, 915}, {915, 412}, {360, 640}, {820, 1180}};
  for (const Screen& s : turns) {
    session->setScreen(s.w, s.h);
    run("wait 0.5");
    for (const char* name : {"CoinCounter", "btnSettings", "btnDailyBonus", "btnStatistics", "Background"}) {
      const json r = run(std::string("rect HomeScreen ") + name);
      ASSERT_TRUE(r.contains("x")) << name << " " << r.dump();
      const double x = r["x"].get<double>(), y = r["y"].get<double>();
      const double w = r["w"].get<double>(), h = r["h"].get<double>();
      SCOPED_TRACE(std::string(name) + " on " + std::to_string(s.w) + "x" + std::to_string(s.h) + ": " + r.dump());
      EXPECT_GE(x, -0.5);
      EXPECT_GE(y, -0.5);
      EXPECT_LE(x + w, s.w + 0.5);
      EXPECT_LE(y + h, s.h + 0.5);
      // Portrait screens are covered edge to edge by the backdrop.
      if (std::string(name) == "Background" && s.h > s.w) {
        EXPECT_NEAR(w, s.w, 0.5);
        EXPECT_NEAR(h, s.h, 0.5);
      }
    }
  }
}

}  // namespace
}  // namespace mg::app
