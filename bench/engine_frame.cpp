// One frame of the engine on a scene of 1,000 widgets with 100 tweens running and 100
// delayed calls waiting: the cost the game pays per frame before anything is drawn.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/TweenSet.h"
#include "engine/Tweens.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

namespace {

using namespace mg;

// A component with one method to call later, and a per-frame hook like the game's.
class Ticker : public Component {
 public:
  int calls = 0;
  int frames = 0;
  void Tick() { ++calls; }
  void onFrame() override { ++frames; }
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable().call("Tick", &Ticker::Tick);
    return t;
  }
  std::string_view className() const override { return "Ticker"; }
};

struct Scene {
  Runtime runtime;
  std::vector<Picture*> pictures;
  std::vector<Ticker*> tickers;

  Scene() {
    SceneObject& canvas = runtime.createObject("Canvas");
    canvas.add<Box>().fill();
    // Ten panels of a hundred cells each, laid out by grid arrangers as the grid games are.
    for (int g = 0; g < 10; ++g) {
      SceneObject& panel = canvas.addChild("panel-" + std::to_string(g));
      panel.add<Box>().fill();
      auto& grid = panel.add<GridArranger>();
      grid.cellSize = {90, 90};
      grid.columns = 10;
      for (int i = 0; i < 99; ++i) {
        SceneObject& cell = panel.addChild("cell-" + std::to_string(i));
        cell.add<Box>();
        if (i % 3 == 0)
          cell.add<Label>(std::to_string(i), 40);
        else
          pictures.push_back(&cell.add<Picture>(Color{0.2f, 0.4f, 0.8f, 1}, 12));
        if (i % 10 == 0) tickers.push_back(&cell.add<Ticker>());
      }
    }
    runtime.load();
    runtime.step(0);
    for (int i = 0; i < 100; ++i) fadeTo(*pictures[static_cast<size_t>(i)], 0, 1e7);
    for (int i = 0; i < 100; ++i) tickers[static_cast<size_t>(i % tickers.size())]->callLater("Tick", 1e7 + i);
  }
};

void EngineFrame(benchmark::State& state) {
  Scene scene;
  size_t objects = 0;
  std::vector<Component*> all;
  scene.runtime.root().collect(all, true);
  for (auto& c : all) objects += c->className() == "Box";
  for (auto _ : state) scene.runtime.step(1.0 / 60);
  state.counters["widgets"] = static_cast<double>(objects);
  state.counters["tweens"] = static_cast<double>(scene.runtime.tweens().count());
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
