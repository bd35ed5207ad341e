#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "scene/GameScene.h"

namespace mg {

// The real scene, headless: an in-memory store, a fake platform, silent audio, a fixed
// random seed and the game's own assets. Time moves only through step().
class GameFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  GameFixture() {
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
    runtime.setStore(&store);
    runtime.setAudio(&audio);
  }
  ~GameFixture() override {
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
  }

  // Builds and loads the scene; tests may prepare the store or platform first.
  void start() {
    windows = buildGameScene(runtime, assets);
    runtime.load();
    runtime.step(kFrame);
  }

  void step(double seconds, double dt = kFrame) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) runtime.step(dt);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime.step(kFrame);
  }
  // Taps the centre of the first object of that name (depth-first) through the real
  // input path, then runs one frame. False when there is no such object.
  bool tapObject(const std::string& name, SceneObject* within = nullptr) {
    SceneObject* o = within ? within->find(name) : runtime.findObject(name);
    if (!o) return false;
    return tap(*o);
  }
  bool tap(SceneObject& o) {
    const Box* box = o.get<Box>();
    if (!box) return false;
    runtime.tap(box->worldRect().centre());
    runtime.step(kFrame);
    return true;
  }
  void back() {
    runtime.pressBack();
    runtime.step(kFrame);
  }

  MemoryStore store;
  FakePlatform platform;
  NullAudioDevice audio;
  RandomSource random{42};
  AssetLibrary assets{MINDGRID_SOURCE_ASSETS};
  Runtime runtime;
  Windows windows;
};

}  // namespace mg
