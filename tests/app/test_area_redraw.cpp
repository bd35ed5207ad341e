// Drawing only the changed areas over the last frame must give the very pixels a whole
// redraw gives, every frame, with the window's painter and with the software one.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "app/SdlPainter.h"
#include "app/SoftwarePainter.h"
#include "engine/ui/Box.h"
#include "render/AreaRedraw.h"
#include "render/SceneRenderer.h"
#include "scene/Theme.h"
#include "shell/UIExtentions.h"
#include "tests/app/AppFixture.h"

namespace mg::app {
namespace {

using json = nlohmann::ordered_json;

TEST(AreaMerge, OverlappingAndTouchingAreasJoinAndTheCountIsBounded) {
  // Two that overlap and one that touches them become one; the far one stays.
  auto merged = AreaRedraw::merge({{0, 0, 10, 10}, {5, 5, 10, 10}, {15, 0, 5, 5}, {100, 100, 4, 4}, {0, 0, 0, 0}}, 8);
  // The order of merge's results is not relied on, so they are sorted by x before comparing. The
  // first two cover 0 to 15 both ways, and the third touches them at x = 15 and widens that to 20
  // by 15. The empty fifth area must leave no trace.
  std::sort(merged.begin(), merged.end(), [](const PixelRect& a, const PixelRect& b) { return a.x < b.x; });
  EXPECT_EQ(merged, (std::vector<PixelRect>{{0, 0, 20, 15}, {100, 100, 4, 4}}));
  // Over the limit: the pairs that add least join first, and no two results overlap.
  std::vector<PixelRect> many;
  // Squares of 8 at steps of 20 across and 50 down never touch, so any joining here comes from the
  // limit alone.
  for (int i = 0; i < 30; ++i) many.push_back({static_cast<float>(i * 20), static_cast<float>((i % 3) * 50), 8, 8});
  merged = AreaRedraw::merge(many, 5);
  ASSERT_LE(merged.size(), 5u);
  for (size_t i = 0; i < merged.size(); ++i)
    for (size_t j = i + 1; j < merged.size(); ++j) EXPECT_TRUE(merged[i].intersect(merged[j]).empty());
  // Nothing may be lost: each input lies wholly inside a single result, which holds when the
  // intersection is the input itself.
  for (const PixelRect& r : many)
    EXPECT_TRUE(std::any_of(merged.begin(), merged.end(), [&](const PixelRect& m) { return m.intersect(r) == r; }));
}

// An SDL software renderer on a surface of its own: the window's painter without a window.
struct SdlTarget {
  SdlTarget(int w, int h, const FontLibrary& fonts)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        painter(std::make_unique<SdlPainter>(renderer, fonts, false)) {}
  // The painter goes first by hand. Left to its own destructor it would outlive the renderer it
  // was given, since members are destroyed only after this body. The surface goes last because the
  // renderer draws into it.
  ~SdlTarget() {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  const uint8_t* pixels() const { return static_cast<const uint8_t*>(surface->pixels); }
  // Members are built in this order: the renderer needs the surface and the painter needs the
  // renderer.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<SdlPainter> painter;
};

enum class PainterKind { Software, Sdl };

// Keeps two targets of the same kind. One is only patched in its changed areas, the other is
// redrawn whole, and after every frame the two must match byte for byte.
class AreaRedrawEqualsWholeRedraw : public AppFixture, public ::testing::WithParamInterface<PainterKind> {
 protected:
  static constexpr int kW = 360, kH = 640;

  void SetUp() override {
    start(kW, kH);
    ASSERT_TRUE(fonts);
    renderer.canvas = theme::background;
    if (GetParam() == PainterKind::Software) {
      softAreas = std::make_unique<SoftwarePainter>(kW, kH, fonts.get());
      softWhole = std::make_unique<SoftwarePainter>(kW, kH, fonts.get());
    } else {
      sdlAreas = std::make_unique<SdlTarget>(kW, kH, *fonts);
      sdlWhole = std::make_unique<SdlTarget>(kW, kH, *fonts);
    }
    redraw = std::make_unique<AreaRedraw>(*measurer);
    // Set only once the painters and the redraw exist, as the hook uses them all. The first
    // comparison is then made by hand.
    driver->afterFrame = [this] { compareFrame(); };
    compareFrame();
  }

  // Pixels that differ between two RGBA buffers of the screen, and where the first is.
  static std::string differences(const uint8_t* a, const uint8_t* b, int pitchA, int pitchB) {
    // The box starts inside out so that the first differing pixel sets all four sides. Its corners
    // are inclusive: one pixel at 5,7 reads "5,7 to 5,7". Rows are stepped by pitch, which may be
    // wider than the pixels in them.
    long count = 0;
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (std::memcmp(a + y * pitchA + x * 4, b + y * pitchB + x * 4, 4) != 0) {
          ++count;
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (count == 0) return {};
    std::ostringstream out;
    out << count << " pixels differ, in " << x0 << "," << y0 << " to " << x1 << "," << y1;
    return out.str();
  }

  void compareFrame() {
    ++frame;
    const Viewport& vp = session->viewport();
    SceneObject& root = runtime().root();
    // SetUp fills just one of the two pairs, so a null software painter means the SDL pair is in
    // use. The cast gives both branches a common type.
    Painter& areasPainter = softAreas ? static_cast<Painter&>(*softAreas) : *sdlAreas->painter;
    Painter& wholePainter = softWhole ? static_cast<Painter&>(*softWhole) : *sdlWhole->painter;
    const auto& areas = redraw->frame(renderer, root, vp, areasPainter);
    renderer.render(root, vp, wholePainter);
    if (!redraw->lastWasFull()) {
      ++partialFrames;
      // Adds the part of the screen redrawn this frame: one area of 180 by 320 out of 360 by 640
      // adds 0.25.
      for (const PixelRect& a : areas) redrawnShare += a.w * a.h / (kW * kH);
    }
    // Returns only after both draws and the counting, so the patched picture keeps up with the
    // scene and the totals at the end stay right.
    if (failures >= 5) return;  // enough to see what goes wrong
    const std::string diff =
        softAreas ? differences(softAreas->pixels().data(), softWhole->pixels().data(), kW * 4, kW * 4)
                  : differences(sdlAreas->pixels(), sdlWhole->pixels(), sdlAreas->surface->pitch, sdlWhole->surface->pitch);
    if (!diff.empty()) {
      ++failures;
      ADD_FAILURE() << "frame " << frame << " during " << stage << ": " << diff;
    }
  }

  bool isOpen(const std::string& window) {
    const json w = run("state")["windows"];
    return std::find(w.begin(), w.end(), window) != w.end();
  }
  // Gives back the tap's own answer. The wait after it lets the frames that show the tap's effect
  // be compared too.
  json tap(const std::string& window, const std::string& object) {
    json answer = run("tap " + window + " " + object);
    run("wait 0.3");
    return answer;
  }

  SceneRenderer renderer;
  std::unique_ptr<SoftwarePainter> softAreas, softWhole;
  std::unique_ptr<SdlTarget> sdlAreas, sdlWhole;
  std::unique_ptr<AreaRedraw> redraw;
  int frame = 0, failures = 0, partialFrames = 0;
  double redrawnShare = 0;
  std::string stage = "the first frame";
};

// The pixel checks run in the frame hook; this body only leads the game through its screens, and
// its own checks make sure that each one was really reached.
TEST_P(AreaRedrawEqualsWholeRedraw, OverAFirstSessionOfWindowsTweensScrollingTheTrayAndTheCircle) {
  stage = "the language picker opening";
  run("wait 0.6");
  stage = "picking a language and closing the picker";
  EXPECT_EQ(tap("SelectLanguage", "btn-Deutsch")["tapped"], "btn-Deutsch");
  EXPECT_EQ(tap("SelectLanguage", "btnClose")["tapped"], "btnClose");
  stage = "the daily bonus with its pulse";
  run("wait 1.5");
  ASSERT_TRUE(isOpen("DailyBonus")) << run("state");
  EXPECT_EQ(tap("DailyBonus", "btnClaim")["tapped"], "btnClaim");
  run("wait 1");
  EXPECT_EQ(tap("DailyBonus", "btnClose")["tapped"], "btnClose");
  run("wait 0.5");

  stage = "a Squares board: cells showing, fading and tapped";
  EXPECT_EQ(tap("HomeScreen", "btnRemember")["tapped"], "btnRemember");
  EXPECT_EQ(tap("RememberScreen", "btnGame-Squares")["tapped"], "btnGame-Squares");
  run("wait 1");
  EXPECT_EQ(tap("HowToCard", "btnClose")["tapped"], "btnClose");  // a first game explains itself
  for (int stages = 0; stages < 6 && !isOpen("LevelComplete"); ++stages) {
    json grid;
    // Waits up to ten seconds for every cell to take taps. An empty list is refused first, since
    // all_of is true of it.
    for (int i = 0; i < 100; ++i) {
      grid = run("grid");
      const auto& cells = grid["cells"];
      if (!cells.empty() && std::all_of(cells.begin(), cells.end(), [](const json& c) { return c["tappable"] == true; }))
        break;
      run("wait 0.1");
    }
    for (const json& cell : grid["cells"])
      if (cell["value"].get<int>() > 0) tap("GameManagerScreen", cell["name"]);
    // Waits up to three seconds for the step to move on, or the next round would read and tap the
    // same board again.
    for (int i = 0; i < 30 && !isOpen("LevelComplete") && run("grid")["step"] == grid["step"]; ++i) run("wait 0.1");
  }
  stage = "the level-complete circle";
  for (int i = 0; i < 30 && !isOpen("LevelComplete"); ++i) run("wait 0.1");
  ASSERT_TRUE(isOpen("LevelComplete")) << run("state");
  run("wait 2.5");
  EXPECT_EQ(tap("LevelComplete", "btnContinue")["tapped"], "btnContinue");
  run("wait 0.5");
  EXPECT_EQ(tap("GameManagerScreen", "btnBack")["tapped"], "btnBack");
  run("wait 0.5");

  stage = "the word puzzle's letter tray";
  EXPECT_EQ(tap("HomeScreen", "btnPlay")["tapped"], "btnPlay");
  run("wait 0.5");
  json word = run("word");
  ASSERT_FALSE(word["tray"].empty()) << word;
  for (int i = 0; i < 3; ++i) tap("GameScreen", word["tray"][static_cast<size_t>(i)]["name"]);
  tap("GameScreen", "btn-char-0");
  run("wait 0.5");

  stage = "scrolling the episode list";
  UIExtentions::Activate(session->windows().episodeScreen);
  run("wait 0.5");
  SceneObject* area = session->windows().episodeScreen->find("EpisodeArea");
  ASSERT_NE(area, nullptr);
  const Vec2 inside = area->get<Box>()->worldRect().centre();
  for (int i = 0; i < 20; ++i) {
    // Ten steps one way, then ten shorter ones back, with a frame after each so that every offset
    // is compared.
    runtime().scroll(inside, i < 10 ? -60.0f : 45.0f);
    run("frames 1");
  }
  run("wait 0.5");

  stage = "a window closing";
  run("back");
  run("wait 0.6");

  // Without a floor on the count, a hook that hardly ran would let the test pass with next to
  // nothing compared.
  EXPECT_GT(frame, 400);
  // Most frames were drawn by areas, and those areas were a small part of the screen.
  EXPECT_GT(partialFrames, frame / 2);
  // The mean share per partial frame: a sum of 60 over 300 frames gives 0.2. The max keeps a run
  // without partial frames from dividing by zero.
  EXPECT_LT(redrawnShare / std::max(1, partialFrames), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Painters, AreaRedrawEqualsWholeRedraw, ::testing::Values(PainterKind::Software, PainterKind::Sdl),
                         [](const auto& info) { return info.param == PainterKind::Software ? "Software" : "Sdl"; });

}  // namespace
}  // namespace mg::app
