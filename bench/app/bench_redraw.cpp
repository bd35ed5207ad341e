// The cost of a frame on screens that animate, drawn with the window's painter (SDL's
// software renderer) into a frame that lasts: only the changed areas, against whole
// frames, at 540x960 and 1080x1920. A frame's time includes the game's own step. At 60
// frames a second, 1 ms a frame is 6 % of a core.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/HeadlessDriver.h"
#include "app/SdlPainter.h"
#include "driver/GameSession.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "grid/HowToCard.h"
#include "render/AreaRedraw.h"
#include "render/SceneRenderer.h"
#include "scene/Theme.h"
#include "shell/UIExtentions.h"

namespace {

using namespace mg;
using namespace mg::app;

// A whole game with an off-screen surface to draw into. Members are built in the order declared,
// and later ones are built from earlier ones: measurer needs fonts already open, and session gets
// the addresses of store, assets, audio and measurer. Keep each field below what it uses.
struct Screen {
  FakePlatform platform;
  RandomSource random{7};
  MemoryStore store;
  NullAudioDevice audio;
  AssetLibrary assets{MINDGRID_SOURCE_ASSETS};
  std::unique_ptr<FontLibrary> fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  FontTextMeasurer measurer{*fonts};
  GameSession session{{&store, &assets, &audio, &measurer}};
  std::unique_ptr<HeadlessDriver> driver;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlPainter> painter;
  SceneRenderer sceneRenderer;
  AreaRedraw redraw{measurer};

  Screen(int w, int h, bool areas) {
    Log::setQuiet(true);
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
    // Only the language is preset. DailyBonusFirstOpen is left unset, so the daily bonus comes up
    // after the start, and scenarios that need another screen close it first.
    store.setInt("SelectLanguage", 1);
    session.setScreen(w, h);
    session.start();
    driver = std::make_unique<HeadlessDriver>(session, platform, fonts.get());
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    painter = std::make_unique<SdlPainter>(renderer, *fonts, false);
    sceneRenderer.canvas = theme::background;
    redraw.areasOnly = areas;
  }
  ~Screen() {
    // Taken down against the order of use: the painter draws through the renderer and the renderer
    // into the surface, so each goes before what it needs. The driver likewise goes before the
    // session it was built on.
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    driver.reset();
    session.quit();
    // platform and random are members and die after this body, so the current pointers to them are
    // cleared first.
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
  }
  void run(const std::string& line) { driver->execute(line); }
  // Virtual time advances by a fixed 1/60 s however long the drawing takes, so a slow run plays
  // the same animation steps as a fast one.
  void frame() {
    session.runtime().step(1.0 / 60);
    redraw.frame(sceneRenderer, session.runtime().root(), session.viewport(), *painter);
  }
};

// Each screen: how to reach it, and what to do before a frame so that it keeps moving.
struct Scenario {
  std::function<void(Screen&)> setUp;
  std::function<void(Screen&, long frame)> beforeFrame;
};

// The bonus pulses by itself, so beforeFrame is empty; Redraw tests for that because calling an
// empty std::function throws.
const Scenario kBonusPulse{[](Screen& s) { s.run("wait 1"); }, {}};

const Scenario kWindowOpening{[](Screen& s) {
                                s.run("tap DailyBonus btnClose");
                                s.run("wait 1");
                              },
                              [](Screen& s, long frame) {
                                // Settings opens, stays, closes; again.
                                if (frame % 60 == 0) UIExtentions::Activate(s.session.windows().settingScreen);
                                // Opened at frames 0, 60, 120 and closed at 30, 90, 150: half a
                                // second of virtual time each way.
                                if (frame % 60 == 30) UIExtentions::Deactivate(s.session.windows().settingScreen);
                              }};

const Scenario kLevelCompleteCircle{[](Screen& s) {
                                      s.run("tap DailyBonus btnClose");
                                      s.run("wait 1");
                                      UIExtentions::Activate(s.session.windows().levelCompleteScreen);
                                      s.run("wait 1.5");
                                    },
                                    [](Screen& s, long frame) {
                                      // The circle fills in 1.5 s, over and over, as the
                                      // progress animation fills it once.
                                      SceneObject* circle = s.session.windows().levelCompleteScreen->find("imgProgressCircle");
                                      circle->setActive(true);
                                      // Frame 0 gives 1/90, frame 89 gives 1, and frame 90 starts
                                      // again at 1/90; 90 steps of 1/60 s make the 1.5 s.
                                      circle->get<Picture>()->fillAmount = static_cast<float>(frame % 90 + 1) / 90;
                                    }};

const Scenario kSchulteFading{[](Screen& s) {
                                s.run("tap DailyBonus btnClose");
                                s.run("wait 1");
                                s.store.setInt(HowToCard::seenKey(GridManager::Type::ST), 1);
                                auto* gm = s.session.windows().gameManagerScreen->get<GridManager>();
                                gm->SetType(GridManager::Type::ST, GridManager::STType::Numberal, 3, 1, 0);
                                gm->SetSize(10, 3, 1, 0);  // 8x8
                                UIExtentions::Activate(s.session.windows().gameManagerScreen);
                                // Lets the table load and deal its cells, and the window finish
                                // its entry, before the cells are faded.
                                s.run("wait 2");
                              },
                              [](Screen& s, long frame) {
                                // Every cell of the 8x8 table fades, face and number, over
                                // and over in 1 s.
                                const float a = static_cast<float>(frame % 60 + 1) / 60;
                                auto* gm = s.session.windows().gameManagerScreen->get<GridManager>();
                                // Alpha runs from 1/60 at frame 0 to 1 at frame 59 and never
                                // reaches 0, so it differs from one frame to the next and leaves
                                // something to draw.
                                for (GridItem* cell : gm->cells()) {
                                  if (cell->background) cell->background->color.a = a;
                                  if (cell->uiValue) cell->uiValue->color.a = a;
                                }
                              }};

// The first argument is the width, the second picks changed areas (1) or whole frames (0). The
// set-up and a first frame lie outside the timed loop; beforeFrame lies inside it, so its cost
// counts.
void Redraw(benchmark::State& state, const Scenario& scenario) {
  const int w = static_cast<int>(state.range(0));
  // Integer arithmetic, exact for both widths in use: 540 * 16 / 9 = 960 and 1080 * 16 / 9 = 1920.
  Screen s(w, w * 16 / 9, state.range(1) != 0);
  scenario.setUp(s);
  long frame = 0;
  s.frame();
  for (auto _ : state) {
    if (scenario.beforeFrame) scenario.beforeFrame(s, frame);
    s.frame();
    ++frame;
  }
  state.SetLabel(state.range(1) ? "areas" : "whole frames");
}

// Gives four runs per scenario, (540, 1), (540, 0), (1080, 1) and (1080, 0), so both ways of
// drawing stand side by side at each size.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int w : {540, 1080})
    for (int areas : {1, 0}) b->Args({w, areas});
  b->ArgNames({"width", "areas"})->Unit(benchmark::kMillisecond)->MinTime(2);
}

BENCHMARK_CAPTURE(Redraw, BonusPulse, kBonusPulse)->Apply(Sizes);
BENCHMARK_CAPTURE(Redraw, WindowOpening, kWindowOpening)->Apply(Sizes);
BENCHMARK_CAPTURE(Redraw, LevelCompleteCircle, kLevelCompleteCircle)->Apply(Sizes);
BENCHMARK_CAPTURE(Redraw, SchulteEveryCellFading, kSchulteFading)->Apply(Sizes);

}  // namespace
