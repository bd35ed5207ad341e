// Cost of loading content: parsing one episode, and the size of everything shipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path assets{MINDGRID_ASSETS_DIR};

std::string readEpisode(int n) {
  std::ifstream in(assets / "Levels" / ("Episode-" + std::to_string(n) + ".json"), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Parse only: the text is already in memory, as after the asset library's read.
void ParseEpisodeJson(benchmark::State& state) {
  const std::string text = readEpisode(int(state.range(0)));
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(ParseEpisodeJson)->Arg(1)->Arg(12);

// Read from disk and parse, as the first visit of an episode does.
void ReadAndParseEpisode(benchmark::State& state) {
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(readEpisode(1), nullptr, false);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(ReadAndParseEpisode);

void printAssetSizes() {
  std::map<std::string, std::pair<uintmax_t, int>> perFolder;
  uintmax_t total = 0;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file()) continue;
    const auto rel = std::filesystem::relative(entry.path(), assets);
    auto& [bytes, count] = perFolder[rel.begin()->string()];
    bytes += entry.file_size();
    ++count;
    total += entry.file_size();
    ++files;
  }
  for (const auto& [folder, info] : perFolder)
    std::printf("assets/%-16s %5d files %10.1f KiB\n", folder.c_str(), info.second, info.first / 1024.0);
  std::printf("assets total            %5d files %10.1f KiB\n", files, total / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  printAssetSizes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
