// The word puzzle's loading costs: reading an episode and dealing a level, and building
// the episode list of every episode. The real scene, headless, in virtual time.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "scene/GameScene.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/EpisodeScreen.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/LevelReader.h"

namespace {

using namespace mg;

struct Game {
  MemoryStore store;
  FakePlatform platform;
  NullAudioDevice audio;
  RandomSource random{7};
  AssetLibrary assets{MINDGRID_SOURCE_ASSETS};
  std::unique_ptr<Runtime> runtime;
  Windows windows;

  Game() {
    Log::setQuiet(true);
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    store.setInt("HelpShown", 1);
    runtime = std::make_unique<Runtime>();
    runtime->setStore(&store);
    runtime->setAudio(&audio);
    windows = buildGameScene(*runtime, assets);
    runtime->load();
    runtime->step(1.0 / 60);
  }
  ~Game() {
    runtime.reset();
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
  }
  void run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += 1.0 / 60) runtime->step(1.0 / 60);
  }
};

// One level: the episode asset read and parsed (the cache emptied first), the pictures,
// the tray and the slots prepared.
void LoadEpisodeAndDealLevel(benchmark::State& state) {
  Game game;
  UIExtentions::Activate(game.windows.gameScreen);
  game.run(0.2);
  UIController& ui = UIController::Instance();
  ui.currentEpisode = static_cast<int>(state.range(0));
  ui.currentLevel = 20;
  for (auto _ : state) {
    LevelReader::Instance().currentEpisodeInfo.reset();
    GamePlay::Instance().LoadLevel();
    benchmark::DoNotOptimize(GamePlay::thisLevel.get());
    state.PauseTiming();
    game.runtime->step(1.0 / 60);  // the replaced slots are removed
    state.ResumeTiming();
  }
}
BENCHMARK(LoadEpisodeAndDealLevel)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

// The same level again: the cached episode, only the deal.
void DealCachedLevel(benchmark::State& state) {
  Game game;
  UIExtentions::Activate(game.windows.gameScreen);
  game.run(0.2);
  for (auto _ : state) {
    GamePlay::Instance().LoadLevel();
    state.PauseTiming();
    game.runtime->step(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(DealCachedLevel)->Unit(benchmark::kMicrosecond);

// The whole episode list: 12 entries, each loading its episode, in virtual time (the
// 0.4 s wait and one physics step per entry cost frames, not wall time).
void BuildEpisodeList(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>();
    state.ResumeTiming();
    UIExtentions::Activate(game->windows.episodeScreen);
    EpisodeScreen& list = EpisodeScreen::Instance();
    while (!list.isInitialized) game->runtime->step(0.02);
    benchmark::DoNotOptimize(list.allEpisodeInfo.size());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BuildEpisodeList)->Unit(benchmark::kMillisecond);

}  // namespace
