/*
 * Checks command-line parsing, the choice of data and asset folders, the fitting of the canvas to
 * a window with its mapping both ways, and the telling of taps from drags. The tests call these
 * classes directly, with no window opened, and share no state with one another. Where one rule has
 * many inputs, a table of cases is looped over and SCOPED_TRACE names the failing case. The asset
 * test alone touches the disk, under the temp directory.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/AppPaths.h"
#include "render/PointerGesture.h"
#include "render/Viewport.h"
#include "engine/CalendarTime.h"

namespace mg::app {
namespace {

namespace fs = std::filesystem;

// Lets a test write its arguments as a braced list. The list starts with the first option, without
// the program's name.
AppOptions::Parsed parse(std::vector<std::string> args) { return AppOptions::parse(args); }

TEST(AppOptions, EveryOptionIsRead) {
  const auto p = parse({"--data-dir", "/d", "--assets", "/a", "--window", "540x960", "--fullscreen", "--ads",
                        "simulated", "--no-analytics", "--system-language", "German", "--seed", "17", "--show-redraw"});
  // Fatal, since the option checks below mean nothing once parsing has failed.
  ASSERT_EQ(p.error, "");
  const AppOptions& o = p.options;
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.assets, "/a");
  EXPECT_EQ(o.windowWidth, 540);
  EXPECT_EQ(o.windowHeight, 960);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.ads, AppOptions::Ads::Simulated);
  EXPECT_FALSE(o.analytics);
  EXPECT_EQ(o.systemLanguage, "German");
  EXPECT_EQ(o.seed, 17u);
  EXPECT_TRUE(o.showRedraw);
  EXPECT_FALSE(o.headless);

  // A second command line, because --script is refused without --headless, while the first one
  // checks that headless stays off when not asked for.
  const auto h = parse({"--headless", "--script", "s.txt", "--now", "2024-02-29T23:59:59"});
  ASSERT_EQ(h.error, "");
  EXPECT_TRUE(h.options.headless);
  EXPECT_EQ(h.options.script, "s.txt");
  // 2024 is a leap year, so 29 February must be accepted; the 30th is refused in the next test.
  EXPECT_EQ(h.options.nowLocalTicks, parseIso("2024-02-29T23:59:59"));
  EXPECT_EQ(parse({}).options.ads, AppOptions::Ads::Development);
  EXPECT_TRUE(parse({"--help"}).options.help);
  EXPECT_TRUE(parse({"--version"}).options.version);
}

TEST(AppOptions, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, not all of it, so the wording around it may change freely.
    const char* mentions;
  };
  // "10x10" is well formed and still refused, while "540x960px" and "12abc" show that a valid
  // start is not enough. The --now case carries --headless so that the date is its only mistake.
  const Case cases[] = {
      {{"--window"}, "--window needs a value"},
      {{"--window", "540"}, "--window"},
      {{"--window", "10x10"}, "--window"},
      {{"--window", "540x960px"}, "--window"},
      {{"--ads", "always"}, "--ads"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--now", "2024-02-30T00:00:00", "--headless"}, "--now"},
      {{"--script", "x"}, "--headless"},  // driver options without the driver
      {{"--frobnicate"}, "unknown option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    const auto p = parse(c.args);
    // An empty error fails here too, as no mention can be found in it.
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

TEST(AppPaths, TheDataFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The first value counts only when it is an absolute path; null, empty and relative ones fall
  // back to the home folder, and with neither the result is an empty path.
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/mindgrid"},
      {nullptr, "/home/p", "/home/p/.local/share/mindgrid"},
      {"", "/home/p", "/home/p/.local/share/mindgrid"},
      {"relative/path", "/home/p", "/home/p/.local/share/mindgrid"},  // ignored, as the rules say
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(AppPaths::defaultDataDir(c.xdg, c.home), fs::path(c.expected));
  }
}

TEST(AppPaths, AssetsAreSearchedInOrderAndARequestedFolderMustExist) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("mg-paths-" + std::to_string(::getpid()));
  fs::create_directories(base / "second");
  fs::create_directories(base / "third");
  // "first" is never created, so the search has to step over it and then stop at "second", though
  // "third" exists as well.
  const std::vector<fs::path> candidates{base / "first", base / "second", base / "third"};
  EXPECT_EQ(AppPaths::findAssets({}, candidates), base / "second");
  EXPECT_EQ(AppPaths::findAssets(base / "third", candidates), fs::absolute(base / "third"));
  // A requested folder that is missing gives nothing, even though "second" would have been found
  // among the candidates.
  EXPECT_EQ(AppPaths::findAssets(base / "missing", candidates), std::nullopt);
  EXPECT_EQ(AppPaths::findAssets({}, {base / "none"}), std::nullopt);
  // Next to the program first, then the install prefix beside it.
  const auto list = AppPaths::assetCandidates("/opt/mg/bin");
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0], fs::path("/opt/mg/bin/assets"));
  EXPECT_EQ(list[1], fs::path("/opt/mg/share/mindgrid"));
  EXPECT_EQ(list.back(), fs::path(MINDGRID_SOURCE_ASSETS));
  fs::remove_all(base);
}

TEST(Viewport, TheCanvasFitsAnyWindowCentredAndPointsMapBack) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY;
  };
  // The scale is the smaller of w/1080 and h/1920, and the space left over is halved. For 1000x960
  // that is 0.5, so the canvas is 540 wide and each bar (1000 - 540) / 2 = 230.
  const Case cases[] = {
      {1080, 1920, 1, 0, 0},
      {540, 960, 0.5f, 0, 0},
      {1000, 960, 0.5f, 230, 0},      // wide: bars left and right
      {540, 1200, 0.5f, 0, 120},      // tall: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Viewport v = Viewport::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
    // The canvas's top-left corner (0, 1920) is the area's top-left pixel; y flips.
    const PixelRect top = v.toPixels({0, 1820, 100, 100});
    EXPECT_FLOAT_EQ(top.x, c.offsetX);
    EXPECT_FLOAT_EQ(top.y, c.offsetY);
    // Ten canvas units right of and below the corner: y grows upwards on the canvas, hence 1920 -
    // 10 = 1910.
    const Vec2 back = v.toCanvas(top.x + 10 * c.scale, top.y + 10 * c.scale);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 1910, 1e-3);
  }
  const Viewport v = Viewport::fit(1000, 960);
  // Pixel 100 lies left of the 230 pixel bar's edge, at canvas x (100 - 230) / 0.5 = -260.
  EXPECT_FALSE(v.insideCanvas(v.toCanvas(100, 480)));  // in the left bar
  EXPECT_TRUE(v.insideCanvas(v.toCanvas(500, 480)));
}

TEST(PointerGesture, APressThatStaysIsATapAndOneThatMovesScrolls) {
  PointerGesture g(24);
  g.down({100, 100});
  EXPECT_EQ(g.move({110, 110}), std::nullopt);  // within the threshold
  EXPECT_EQ(g.up({110, 110}), std::optional<Vec2>(Vec2{110, 110}));
  EXPECT_FALSE(g.pressed());

  g.down({100, 100});
  EXPECT_EQ(g.move({100, 130}), std::optional<float>(30.0f));  // up the screen: content follows up
  // Counted from the last move, 120 - 130 = -10. The finger is now only 20 from where it landed,
  // under the threshold of 24, yet the drag goes on.
  EXPECT_EQ(g.move({100, 120}), std::optional<float>(-10.0f));
  EXPECT_TRUE(g.dragging());
  EXPECT_EQ(g.up({100, 100}), std::nullopt);  // a drag never taps
  // The landing point can still be read after the release.
  EXPECT_EQ(g.start(), (Vec2{100, 100}));

  EXPECT_EQ(g.up({1, 1}), std::nullopt);  // a release without a press
  g.down({5, 5});
  g.cancel();
  EXPECT_EQ(g.up({5, 5}), std::nullopt);
}

}  // namespace
}  // namespace mg::app
