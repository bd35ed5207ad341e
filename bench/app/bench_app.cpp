// Costs of the front end that do not need a window: building the scene at start-up,
// walking it for drawing, fitting its texts with the real font, and drawing the home
// screen in software.
#include <benchmark/benchmark.h>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "driver/GameSession.h"
#include <SDL.h>

#include "render/SceneRenderer.h"
#include "app/SdlPainter.h"
#include "app/SoftwarePainter.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTree.h"
#include "scene/Theme.h"

namespace {

using namespace mg;
using namespace mg::app;

struct Game {
  FakePlatform platform;
  RandomSource random{7};
  MemoryStore store;
  NullAudioDevice audio;
  AssetLibrary assets{MINDGRID_SOURCE_ASSETS};
  std::unique_ptr<FontLibrary> fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  FontTextMeasurer measurer{*fonts};
  GameSession session{{&store, &assets, &audio, &measurer}};

  Game() {
    Log::setQuiet(true);
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
    store.setInt("SelectLanguage", 1);  // straight to the home screen
    store.setInt("DailyBonusFirstOpen", 1);
    session.start();
    for (int i = 0; i < 60; ++i) session.runtime().step(1.0 / 60);
  }
  ~Game() {
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
  }
};

void SceneStartUp(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.session.restart();
}
BENCHMARK(SceneStartUp)->Unit(benchmark::kMillisecond);

void DrawOrderOfTheScene(benchmark::State& state) {
  Game game;
  size_t items = 0;
  for (auto _ : state) {
    auto order = ui::drawOrder(game.session.runtime().root());
    items = order.size();
    benchmark::DoNotOptimize(order.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(DrawOrderOfTheScene)->Unit(benchmark::kMicrosecond);

void FitEveryLabel(benchmark::State& state) {
  Game game;
  std::vector<Label*> labels;
  game.session.runtime().root().collect(labels, true);
  for (auto _ : state)
    for (Label* l : labels) benchmark::DoNotOptimize(l->fittedSize());
  state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(FitEveryLabel)->Unit(benchmark::kMicrosecond);

// One frame of the home screen in a window of 608 x 1080 pixels.
void SoftwareFrameOfTheHomeScreen(benchmark::State& state) {
  Game game;
  const Viewport vp = Viewport::fit(608, 1080);
  SoftwarePainter painter(vp.pixelWidth, vp.pixelHeight, game.fonts.get());
  SceneRenderer renderer;
  renderer.canvas = theme::background;
  for (auto _ : state) renderer.render(game.session.runtime().root(), vp, painter);
}
BENCHMARK(SoftwareFrameOfTheHomeScreen)->Unit(benchmark::kMillisecond);


// The daily bonus on screen: its pulse animates, so the desktop steps and draws every
// frame. Drawn in a window of 490 x 870 pixels through the SDL painter on SDL's software
// renderer, as the desktop program draws by default; the step is measured on its own.
struct DailyBonusOnScreen : Game {
  DailyBonusOnScreen() {
    session.runtime().store().deleteKey("DailyBonusFirstOpen");
    session.restart();
    for (int i = 0; i < 120; ++i) session.runtime().step(1.0 / 60);
  }
};

void StepWithTheDailyBonus(benchmark::State& state) {
  DailyBonusOnScreen game;
  for (auto _ : state) game.session.runtime().step(1.0 / 60);
}
BENCHMARK(StepWithTheDailyBonus)->Unit(benchmark::kMicrosecond);

void SdlSoftwareFrameOfTheDailyBonus(benchmark::State& state) {
  DailyBonusOnScreen game;
  const Viewport vp = Viewport::fit(490, 870);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, vp.pixelWidth, vp.pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    SdlPainter painter(sdl, *game.fonts);
    SceneRenderer renderer;
    renderer.canvas = theme::background;
    for (auto _ : state) renderer.render(game.session.runtime().root(), vp, painter);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(SdlSoftwareFrameOfTheDailyBonus)->Unit(benchmark::kMillisecond);

}  // namespace
