// Opening the statistics window after years of daily play. The statistics stay three keys
// whatever the days played, so the store the game loads at start does not grow with them.
#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"
#include "shell/UIExtentions.h"
#include "stats/Statistics.h"
#include "stats/StatsScreen.h"

namespace mg::bench {
namespace {

// `days` days of play, a few wins and a hint each day, written through the real records.
void playDays(HeadlessGame& game, int days) {
  Statistics& stats = Statistics::Instance();
  for (int d = 0; d < days; ++d) {
    stats.recordGridWin("ST", "3x3", 10 + d % 7, d % 3);
    stats.recordGridWin("Squares", "4x4", -1, 1);
    stats.recordWordSolved();
    stats.recordGridHint("Numbers");
    stats.recordCoinsEarned(25);
    game.platform.advanceClock(86400);
  }
}

int statsKeys(const KeyValueStore& store) {
  int n = 0;
  for (const auto& e : store.entries()) n += e.key.starts_with("stats") ? 1 : 0;
  return n;
}

void BM_OpenStatisticsWindow(benchmark::State& state) {
  HeadlessGame game;
  playDays(game, static_cast<int>(state.range(0)));
  auto* screen = game.windows.statisticsScreen->get<StatsScreen>();
  for (auto _ : state) {
    UIExtentions::Activate(game.windows.statisticsScreen);  // reads the record and fills the window
    game.windows.statisticsScreen->setActive(false);
  }
  benchmark::DoNotOptimize(screen);
  state.counters["statsKeys"] = statsKeys(game.store);
  state.counters["streak"] = Statistics::Instance().report()["longestStreak"].get<int>();
}
BENCHMARK(BM_OpenStatisticsWindow)->Arg(1)->Arg(365)->Arg(730)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mg::bench
