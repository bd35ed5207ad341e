#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "driver/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/CalendarTime.h"
#include "engine/FakePlatform.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"

namespace mg::app {

// The real scene in a game session with the real font, a fake platform at a fixed
// moment, an in-memory store and a fixed seed, with the headless driver on top.
class AppFixture : public ::testing::Test {
 protected:
  AppFixture() {
    platform.setClockLocal(*parseIso("2024-03-04T10:00:00"));
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
  }
  ~AppFixture() override {
    driver.reset();
    session.reset();
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
  }

  // On a screen of that many pixels; 0 keeps the session's 1080 x 1920.
  void start(int screenWidth = 0, int screenHeight = 0) {
    ASSERT_TRUE(fonts) << "no font for the tests";
    session = std::make_unique<GameSession>(GameSession::Services{&store, &assets, &audio, measurer.get()});
    if (screenWidth > 0) session->setScreen(screenWidth, screenHeight);
    session->start();
    driver = std::make_unique<HeadlessDriver>(*session, platform, fonts.get());
  }

  // One driver command and its answer.
  nlohmann::ordered_json run(const std::string& line) {
    auto answer = driver->execute(line);
    EXPECT_TRUE(answer.has_value()) << line;
    return answer.value_or(nlohmann::ordered_json{});
  }

  Runtime& runtime() { return session->runtime(); }

  FakePlatform platform;
  RandomSource random{42};
  // An in-memory store that can be told to report writes waiting for the disk.
  struct Store : MemoryStore {
    size_t waiting = 0;
    size_t pendingWrites() const override { return waiting; }
  } store;
  NullAudioDevice audio;
  AssetLibrary assets{MINDGRID_SOURCE_ASSETS};
  std::unique_ptr<FontLibrary> fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  std::unique_ptr<FontTextMeasurer> measurer = fonts ? std::make_unique<FontTextMeasurer>(*fonts) : nullptr;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<HeadlessDriver> driver;
};

}  // namespace mg::app
