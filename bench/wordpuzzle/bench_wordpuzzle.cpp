// The word puzzle's loading costs: reading an episode and dealing a level, and building
// the episode list of every episode. The real scene, headless, in virtual time.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/HeadlessGame.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/EpisodeScreen.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/LevelReader.h"

namespace {

using namespace mg;

// The tutorial already seen, so a level deals without it.
struct Game : bench::HeadlessGame {
  Game() : HeadlessGame({{"HelpShown", 1}}) {}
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
    game.runtime->step(Game::kFrame);  // the replaced slots are removed
    state.ResumeTiming();
  }
}
BENCHMARK(LoadEpisodeAndDealLevel)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// The same level again: the cached episode, only the deal.
void DealCachedLevel(benchmark::State& state) {
  Game game;
  UIExtentions::Activate(game.windows.gameScreen);
  game.run(0.2);
  for (auto _ : state) {
    GamePlay::Instance().LoadLevel();
    state.PauseTiming();
    game.runtime->step(Game::kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(DealCachedLevel)->Unit(benchmark::kMicrosecond);

// The whole episode list: one entry per episode, each loading its episode, in virtual time
// (the 0.4 s wait and one physics step per entry cost frames, not wall time).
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
