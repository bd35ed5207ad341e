// The save's hardening, timed: the driver's state of a store with many keys (one pass over
// the keys, not one lookup per key), a picture refused from its header, and the SQLite
// store's cost of one grouped action against the same writes committed one by one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ImageLoader.h"
#include "driver/SceneReport.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

void StateOfAStoreWithManyKeys(benchmark::State& state) {
  mg::MemoryStore store;
  for (int i = 0; i < state.range(0); ++i) store.setInt("sessionOfDay_" + std::to_string(100000 + i), i);
  for (auto _ : state) benchmark::DoNotOptimize(mg::report::store(store));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(StateOfAStoreWithManyKeys)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();

void HugePictureRefusedFromItsHeader(benchmark::State& state) {
  mg::Log::setQuiet(true);
  const fs::path file = fs::temp_directory_path() / ("mg-bench-huge-" + std::to_string(::getpid()) + ".png");
  {
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x4e, 0x20, 0, 0, 0x4e, 0x20, 8, 6, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    out << std::string(1500000, '\0');
  }
  for (auto _ : state) benchmark::DoNotOptimize(mg::app::loadRgbaImage(file));
  fs::remove(file);
}
BENCHMARK(HugePictureRefusedFromItsHeader)->Unit(benchmark::kMicrosecond);

void SqliteWrites(benchmark::State& state, bool grouped) {
  mg::Log::setQuiet(true);
  const fs::path dir = fs::temp_directory_path() / ("mg-bench-save-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto store = mg::SqliteStore::open(dir / "save.db");
  int n = 0;
  for (auto _ : state) {
    if (grouped) store->beginAction();
    store->setInt("DailyBonusDayComplited", n % 7);
    store->setString("DailyBonusDayComplitedDate", std::to_string(n));
    store->setInt("coinBalance", n++);
    if (grouped) store->endAction();
  }
  store.reset();
  fs::remove_all(dir);
}
void ClaimAsOneAction(benchmark::State& state) { SqliteWrites(state, true); }
void ClaimAsThreeCommits(benchmark::State& state) { SqliteWrites(state, false); }
BENCHMARK(ClaimAsOneAction)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClaimAsThreeCommits)->Unit(benchmark::kMicrosecond);

}  // namespace
