/*
 * Gives a test a throwaway asset directory to damage and then runs the game on it. The order
 * matters: the constructor copies the assets and installs the log sink, fake platform, random
 * source, store and audio; the test damages files; start() or startPlayer() then opens the library
 * and builds the scene. After that step() and tapObject() drive the game, and saidLine() searches
 * the kept warnings and errors. The destructor takes back the global hooks and deletes the copy.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "scene/GameScene.h"

namespace mg {

// The real scene, headless, on a private copy of the game's assets that a test damages
// before the game starts. Every log line is kept, so a test can ask what was said.
class DamagedAssetsGame : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  DamagedAssetsGame() {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterized tests contain slashes, which would turn into subdirectories.
    for (char& c : name)
      if (c == '/') c = '-';
    root = fs::temp_directory_path() / ("mindgrid-hardening-" + std::to_string(::getpid()) + "-" + name);
    // fs::copy without an overwrite option fails on files that already exist, so leftovers must go
    // first.
    fs::remove_all(root);
    fs::copy(MINDGRID_SOURCE_ASSETS, root, fs::copy_options::recursive);
    Log::setQuiet(true);
    sink = Log::addSink([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warning) said.emplace_back(line);
    });
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
    runtime.setStore(&store);
    runtime.setAudio(&audio);
  }
  ~DamagedAssetsGame() override {
    // The sink holds this, and the platform and random source are members, so all three are
    // detached before the members are destroyed.
    Log::removeSink(sink);
    Log::setQuiet(false);
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
    std::error_code ec;
    // With an error code a failed removal is ignored and does not throw out of the destructor.
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path file(const std::string& relative) const { return root / relative; }
  void replace(const std::string& relative, const std::string& content) const {
    std::ofstream(file(relative), std::ios::binary | std::ios::trunc) << content;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void truncateToHalf(const std::string& relative) const {
    const std::string whole = read(relative);
    replace(relative, whole.substr(0, whole.size() / 2));
  }
  void remove(const std::string& relative) const { std::filesystem::remove(file(relative)); }

  // A returning player who has picked the language and seen the first-run windows.
  void startPlayer(const std::string& lang = "EN") {
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    store.setInt("HelpShown", 1);
    store.setString("currentLangCode", lang);
    start();
    step(0.25);  // the home screen's header slides in from above the screen first
  }
  void start() {
    assets = std::make_unique<AssetLibrary>(root);
    runtime.setAssets(assets.get());
    windows = buildGameScene(runtime, *assets);
    runtime.load();
    runtime.step(kFrame);
  }
  void step(double seconds) {
    // The small margin absorbs rounding: 15 added frames may sum to just under 0.25, which would
    // otherwise run a 16th.
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) runtime.step(kFrame);
  }
  bool tapObject(const std::string& name) {
    SceneObject* o = runtime.findObject(name);
    const Box* box = o ? o->get<Box>() : nullptr;
    if (!box) return false;
    // The tap goes to a screen position, so true means the object has a box, not that it received
    // the tap.
    runtime.tap(box->worldRect().centre());
    runtime.step(kFrame);
    return true;
  }
  // Whether some warning or error line holds every one of the words.
  bool saidLine(std::initializer_list<std::string_view> words) const {
    for (const std::string& line : said) {
      bool all = true;
      for (std::string_view w : words) all = all && line.find(w) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::string allSaid() const {
    std::string out;
    for (const auto& l : said) out += l + "\n";
    return out;
  }

  std::filesystem::path root;
  std::vector<std::string> said;
  int sink = 0;
  MemoryStore store;
  FakePlatform platform;
  NullAudioDevice audio;
  RandomSource random{42};
  std::unique_ptr<AssetLibrary> assets;
  // Declared after the store, audio and assets it points to, so it is destroyed before them.
  Runtime runtime;
  Windows windows;
};

}  // namespace mg
