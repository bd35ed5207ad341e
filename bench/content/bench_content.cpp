// Cost of loading content: parsing one episode, and the size of everything shipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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
BENCHMARK(ParseEpisodeJson)->Arg(1)->Arg(30);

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

// What a player's first visit of each episode fetches when episodes arrive one at a time:
// its file and the word pictures no earlier episode used.
void printEpisodeDownloads() {
  std::set<std::string> seen;
  uintmax_t largest = 0, sum = 0;
  int episodes = 0, largestEpisode = 0;
  for (int n = 1;; ++n) {
    const std::string text = readEpisode(n);
    if (text.empty()) break;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    uintmax_t bytes = text.size();
    for (const auto& level : doc.value("allLevels", nlohmann::json::array()))
      for (const auto& picture : level.value("allPictures", nlohmann::json::array())) {
        const std::string path = picture.get<std::string>() + ".png";
        std::error_code ec;
        if (seen.insert(path).second) bytes += std::filesystem::file_size(assets / path, ec);
      }
    if (bytes > largest) largest = bytes, largestEpisode = n;
    sum += bytes;
    ++episodes;
  }
  if (episodes == 0) return;
  std::printf("episode download: %d episodes, mean %.1f KiB, largest %.1f KiB (episode %d), %d distinct pictures\n",
              episodes, sum / 1024.0 / episodes, largest / 1024.0, largestEpisode, int(seen.size()));
}

}  // namespace

int main(int argc, char** argv) {
  printAssetSizes();
  printEpisodeDownloads();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
