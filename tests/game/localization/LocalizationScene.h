#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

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
#include "engine/Runtime.h"
#include "localization/LocalizationManager.h"

namespace mg {

// A small scene of its own for the localization tests: an assets folder the test fills
// with string files, a store, a fake platform, and the manager created by start().
class LocalizationScene : public ::testing::Test {
 protected:
  LocalizationScene()
      : root_(std::filesystem::temp_directory_path() /
              ("mg-loc-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    assets_ = std::make_unique<AssetLibrary>(root_);
    Platform::setCurrent(&platform);
    runtime.setStore(&store);
    runtime.setAudio(&audio);
    runtime.setAssets(assets_.get());
    sink_ = Log::addSink([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warning) problems.emplace_back(line);
    });
  }
  ~LocalizationScene() override {
    Log::removeSink(sink_);
    Platform::setCurrent(nullptr);
    std::filesystem::remove_all(root_);
  }

  void write(const std::string& relative, const std::string& content) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  // A string file for a code, made of `string` entries.
  void writeStrings(const std::string& lowerCode, const std::string& body) {
    write("Localization/Xmls/strings-" + lowerCode + ".xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Resources>\n" + body + "</Resources>\n");
  }
  // A picture file the assets recognise (a PNG header with its size).
  void writePicture(const std::string& relative) {
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0,    0,   0,   4,   0,    0,    0,    4,    8, 6, 0, 0, 0};
    write(relative + ".png", std::string(reinterpret_cast<const char*>(png), sizeof png));
  }

  // Creates the manager the way the scene does: on an object of its own, at load.
  LocalizationManager& start() {
    managerObject = &runtime.createObject("LocalizationManager");
    managerObject->add<LocalizationManager>();
    runtime.load();
    runtime.step(kFrame);
    return LocalizationManager::Instance();
  }
  void step(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) runtime.step(kFrame);
  }
  std::string text(const std::string& tag) {
    return LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or("<none>");
  }

  static constexpr double kFrame = 1.0 / 60;
  MemoryStore store;
  FakePlatform platform;
  NullAudioDevice audio;
  Runtime runtime;
  SceneObject* managerObject = nullptr;
  std::vector<std::string> problems;  // warnings and errors logged

 private:
  std::filesystem::path root_;
  std::unique_ptr<AssetLibrary> assets_;
  int sink_ = 0;
};

}  // namespace mg
