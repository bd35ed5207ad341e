// The bonus pulse drawn apart in the window: it must look as the scene draws it, keep the
// game's time, and leave the frame exactly as the scene draws it once it ends.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/LoopTexture.h"
#include "app/SdlPainter.h"
#include "driver/FrontEnd.h"
#include "engine/CalendarTime.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"

namespace mg::app {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kW = 540, kH = 960;

struct Target {
  Target(const FontLibrary& fonts)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        painter(std::make_unique<SdlPainter>(renderer, fonts, false)) {}
  ~Target() {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  const uint8_t* at(int x, int y) const { return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4; }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<SdlPainter> painter;
};

struct Difference {
  int over = 0;      // pixels whose largest channel difference is above the tolerance
  int changed = 0;   // pixels that differ at all
  double mean = 0;   // mean channel difference over the pixels that differ
  int x0 = kW, y0 = kH, x1 = -1, y1 = -1;  // where they are
};
std::ostream& operator<<(std::ostream& o, const Difference& d) {
  return o << d.changed << " pixels differ (" << d.over << " beyond the tolerance), mean " << d.mean << ", in " << d.x0
           << "," << d.y0 << " to " << d.x1 << "," << d.y1;
}

int channelDifference(const uint8_t* p, const uint8_t* q) {
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(p[c] - q[c]));
  return most;
}

// With `shift`, a pixel counts beyond the tolerance only when no pixel of b within that
// many pixels of it is within the tolerance: edges that moved by less than a pixel (each
// size's text set on whole pixels, against one picture scaled smoothly) are not faults.
Difference compare(const Target& a, const Target& b, int tolerance, int shift = 0) {
  Difference d;
  double sum = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int most = channelDifference(a.at(x, y), b.at(x, y));
      if (!most) continue;
      ++d.changed;
      for (int dy = -shift; dy <= shift; ++dy)
        for (int dx = -shift; dx <= shift; ++dx) {
          const int nx = std::clamp(x + dx, 0, kW - 1), ny = std::clamp(y + dy, 0, kH - 1);
          if (channelDifference(a.at(x, y), b.at(nx, ny)) <= tolerance) most = std::min(most, tolerance);
        }
      d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y), d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
      sum += most;
      d.over += most > tolerance;
    }
  d.mean = d.changed ? sum / d.changed : 0;
  return d;
}

// A returning player on a new day: the bonus popup opens and its doubled claim pulses.
class LoopTextureTest : public ::testing::Test {
 protected:
  LoopTextureTest() {
    Log::setQuiet(true);
    platform.setClockLocal(*parseIso("2024-03-04T10:00:30"));
    FrontEnd::Options o;
    o.seed = 42;
    o.assets = MINDGRID_SOURCE_ASSETS;
    core = std::make_unique<FrontEnd>(platform, o);
    core->setMeasurer(std::make_unique<FontTextMeasurer>(*fonts));
    frame = std::make_unique<Target>(*fonts);
    whole = std::make_unique<Target>(*fonts);
    core->setPainter(frame->painter.get());
    layer = std::make_unique<LoopTexture>(*core, frame->renderer, frame->surface, *fonts);
    core->onDrawn = [this](const std::vector<PixelRect>& areas) { layer->sceneDrawn(areas); };
    core->setScreen(kW, kH);
    auto s = std::make_unique<MemoryStore>();
    s->setInt("SelectLanguage", 1);
    s->setString("currentLangCode", "EN");
    core->start({std::move(s), nullptr, {}});
  }
  ~LoopTextureTest() override {
    layer.reset();
    core.reset();
    Log::setQuiet(false);
  }
  // One display frame at `at`, as the window plays it.
  void wakeAt(double at, bool force = false) { layer->afterWake(at, core->wake(now = at, force)); }
  void play(double seconds) {
    for (double end = now + seconds - 1e-9; now < end;) wakeAt(now + kFrame);
  }
  // The scene drawn whole, the widget with it, as it stands.
  void drawWhole() {
    const SceneObject* apart = std::exchange(core->renderer().apart, nullptr);
    core->renderer().render(core->shown()->root(), core->viewport(), *whole->painter);
    core->renderer().apart = apart;
  }
  void shot(const Target& t, const std::string& name) {
    if (const char* dir = std::getenv("MINDGRID_TEST_SHOTS")) IMG_SavePNG(t.surface, (std::string(dir) + "/" + name).c_str());
  }

  FakePlatform platform;
  std::unique_ptr<FontLibrary> fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  std::unique_ptr<FrontEnd> core;
  std::unique_ptr<Target> frame, whole;
  std::unique_ptr<LoopTexture> layer;
  double now = 100;
};

TEST_F(LoopTextureTest, ThePulseAloneIsDrawnApartAndLooksAsTheSceneDrawsIt) {
  ASSERT_TRUE(fonts);
  play(3);
  ASSERT_TRUE(layer->on());
  EXPECT_TRUE(core->loopsShownApart());
  // Only the widget is drawn: the game plays no frames while nothing else is due.
  const double lastGameFrame = core->lastFrameAt();
  play(0.5);
  EXPECT_EQ(core->lastFrameAt(), lastGameFrame);

  SceneObject* claimX2 = core->shown()->findObject("btnClaimX2");
  ASSERT_NE(claimX2, nullptr);
  // At moments through the loop, the layered frame at that moment against the scene drawn
  // whole once the game has played up to it.
  for (double step : {0.13, 0.29, 0.41, 0.57, 0.83}) {
    SCOPED_TRACE(step);
    wakeAt(now + step);
    ASSERT_TRUE(layer->on());
    Target layered(*fonts);
    std::memcpy(layered.surface->pixels, frame->surface->pixels, static_cast<size_t>(frame->surface->pitch) * kH);
    const double t = now;
    core->wake(t, true);  // the game up to this moment, as a tap brings it
    drawWhole();
    const PixelRect r = core->viewport().toPixels(claimX2->get<Box>()->worldRect());
    // Only the button differs: its edges, and its text, which the scene sets at each whole
    // pixel size and the layer scales down smoothly from its largest (a little thinner).
    // A wrong size, place or moment moves whole edges and letters by more than that.
    const Difference d = compare(layered, *whole, 40, 2);
    EXPECT_GT(d.changed, 0);  // a different path, not the same pixels
    EXPECT_LE(d.over, 0.05 * r.w * r.h) << d;
    EXPECT_GE(d.x0, r.x - 2) << d;
    EXPECT_LE(d.x1, r.x + r.w + 2) << d;
    EXPECT_GE(d.y0, r.y - 2) << d;
    EXPECT_LE(d.y1, r.y + r.h + 2) << d;
    if (step == 0.41) {
      Target diff(*fonts);
      for (int y = 0; y < kH; ++y) for (int x = 0; x < kW; ++x) { uint8_t* q = const_cast<uint8_t*>(diff.at(x, y)); for (int c = 0; c < 3; ++c) q[c] = std::min(255, 8 * std::abs(layered.at(x, y)[c] - whole->at(x, y)[c])); q[3] = 255; }
      shot(diff, "pulse-diff.png");
      shot(layered, "pulse-layered.png");
      shot(*whole, "pulse-scene.png");
    }
  }
}

// A tap elsewhere changes the popup: the layer ends in that frame and the window's frame
// is then exactly what the scene draws, the still scene put back where the button was.
TEST_F(LoopTextureTest, WhenAnythingElseChangesItEndsAndTheFrameIsTheScenes) {
  ASSERT_TRUE(fonts);
  play(3);
  ASSERT_TRUE(layer->on());
  play(0.37);  // the button drawn apart at some size
  SceneObject* claim = core->shown()->findObject("btnClaim");
  ASSERT_NE(claim, nullptr);
  const PixelRect r = core->viewport().toPixels(claim->get<Box>()->worldRect());
  const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  core->pointer(FrontEnd::Press::Down, at);
  wakeAt(now + kFrame);
  core->pointer(FrontEnd::Press::Up, at);
  wakeAt(now + kFrame);
  EXPECT_FALSE(layer->on());
  EXPECT_FALSE(core->loopsShownApart());
  for (int i = 0; i < 90 && !layer->on(); ++i) {
    wakeAt(now + kFrame);
    if (layer->on()) break;
    drawWhole();
    const Difference d = compare(*frame, *whole, 0);
    ASSERT_EQ(d.changed, 0) << "frame " << i << ": " << d;
  }
}

}  // namespace
}  // namespace mg::app
