// The cost of one frame of the busiest grid board: a Schulte table with every cell
// fading, for each size of the level table (the argument is the level key). The real
// scene, headless, in virtual time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/HeadlessGame.h"
#include "engine/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "scene/designer/GridValues.h"
#include "shell/UIExtentions.h"

namespace {

using namespace mg;

using Game = bench::HeadlessGame;
constexpr double kFrame = Game::kFrame;
// Long enough that no fade ends while the benchmark runs.
constexpr double kFadeSeconds = 1e7;

// A Schulte table of level `key` on the grid screen, its numbers fading in and its
// found-marks fading on every cell at once.
void BM_SchulteFrameAllCellsFading(benchmark::State& state) {
  Game game;
  const int key = static_cast<int>(state.range(0));
  GridManager& gm = *game.windows.gameManagerScreen->get<GridManager>();
  gm.SetType(GridManager::Type::ST, GridManager::STType::Numberal, 3, 1, 0);
  gm.SetSize(key, 3, 1, 0);
  UIExtentions::Activate(game.windows.gameManagerScreen);
  game.run(0.5);  // the load (0.1 s) and the deal (0.1 s later), the window's entry
  const auto cells = gm.cells();
  for (GridItem* c : cells) {
    c->uiValue->setAlpha(0);
    fadeTo(*c->uiValue, 1, kFadeSeconds);
    fadeTo(*c->color, 1, kFadeSeconds);
  }
  for (auto _ : state) game.runtime->step(kFrame);
  state.SetLabel(gm.SizeTxt());
  state.counters["cells"] = static_cast<double>(cells.size());
  state.counters["time_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(cells.size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SchulteFrameAllCellsFading)->DenseRange(0, static_cast<int>(mg::designer::grid::items.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
