#pragma once
// The whole game built headless for a benchmark: a store in memory, a fake platform, no
// sound, a seeded random source, the real scene on the source assets, past the language
// picker and the first day's bonus.
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "scene/GameScene.h"

namespace mg::bench {

struct HeadlessGame {
  static constexpr double kFrame = 1.0 / 60;

  MemoryStore store;
  FakePlatform platform;
  NullAudioDevice audio;
  RandomSource random{7};
  AssetLibrary assets{MINDGRID_SOURCE_ASSETS};
  std::unique_ptr<Runtime> runtime;
  Windows windows;

  // `saved` are whole numbers in the store before the scene is built.
  explicit HeadlessGame(std::initializer_list<std::pair<const char*, int>> saved = {}) {
    Log::setQuiet(true);
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    for (const auto& [key, value] : saved) store.setInt(key, value);
    runtime = std::make_unique<Runtime>();
    runtime->setStore(&store);
    runtime->setAudio(&audio);
    windows = buildGameScene(*runtime, assets);
    runtime->load();
    runtime->step(kFrame);
  }
  ~HeadlessGame() {
    runtime.reset();
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Frames of 1/60 s until `seconds` of virtual time have passed.
  void run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) runtime->step(kFrame);
  }
};

}  // namespace mg::bench
