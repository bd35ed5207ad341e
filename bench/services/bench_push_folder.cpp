// The push folder's cost per frame with a folder full of message files: one poll does
// bounded work however many files wait, and the whole folder drains in a bounded number of
// polls per file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "services/FolderPushService.h"

namespace {

namespace fs = std::filesystem;

// A folder of `files` message files with a subscribed service on it.
struct FullFolder {
  explicit FullFolder(int files) : folder(fs::temp_directory_path() / ("mg-bench-push-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < files; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "m%06d.json", i);
      std::ofstream(folder / name) << R"({"from": "bench", "notification": {"title": "T", "body": "B"}})";
    }
    push = std::make_unique<mg::FolderPushService>(folder);
    push->subscribe({}, [this](const mg::PushMessage&) { ++delivered; });
  }
  ~FullFolder() {
    push.reset();
    fs::remove_all(folder);
  }
  fs::path folder;
  std::unique_ptr<mg::FolderPushService> push;
  int delivered = 0;
};

struct QuietSeededGame {
  QuietSeededGame() {
    mg::Log::setQuiet(true);
    mg::RandomSource::setCurrent(&random);
  }
  ~QuietSeededGame() { mg::RandomSource::setCurrent(nullptr); }
  mg::RandomSource random{1};
};

// Four polls (four frames' shares) with `files` waiting, after the first one that starts
// the watch; each iteration starts on a full folder.
void PollOnAFullFolder(benchmark::State& state) {
  QuietSeededGame game;
  size_t read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto full = std::make_unique<FullFolder>(static_cast<int>(state.range(0)));
    full->push->poll();
    for (int i = 0; i < 4; ++i) {
      state.ResumeTiming();
      full->push->poll();
      state.PauseTiming();
    }
    read = full->push->filesReadLastPoll();
    full.reset();
    state.ResumeTiming();
  }
  state.counters["files_read"] = static_cast<double>(read);
}
BENCHMARK(PollOnAFullFolder)->Arg(100)->Arg(10'000)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Draining the whole folder, poll by poll: total time and the longest single poll.
void DrainAFullFolder(benchmark::State& state) {
  QuietSeededGame game;
  const int files = static_cast<int>(state.range(0));
  double longest = 0;
  size_t polls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto full = std::make_unique<FullFolder>(files);
    state.ResumeTiming();
    polls = 0;
    while (full->delivered < files) {
      const auto t0 = std::chrono::steady_clock::now();
      full->push->poll();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      ++polls;
    }
    state.PauseTiming();
    full.reset();
    state.ResumeTiming();
  }
  state.counters["polls"] = static_cast<double>(polls);
  state.counters["longest_poll_ms"] = longest;
}
BENCHMARK(DrainAFullFolder)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
