#pragma once
#include <functional>
#include <memory>

#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/TextMeasurer.h"
#include "render/Viewport.h"
#include "scene/SceneContext.h"

namespace mg {

// One run of the game: a runtime with the whole scene built on the given services. The
// desktop program and the headless driver both play through it; restart() throws the
// scene away and builds it again on the same save, as a relaunch would.
class GameSession {
 public:
  struct Services {
    KeyValueStore* store = nullptr;
    AssetLibrary* assets = nullptr;
    AudioDevice* audio = nullptr;
    TextMeasurer* measurer = nullptr;  // null: the engine's estimate
  };
  // Runs after the scene is built and before it loads (ads and analytics settings).
  using Configure = std::function<void(Runtime&, Windows&)>;
  // Runs before a runtime is thrown away, while its scene still exists.
  using Teardown = std::function<void()>;

  GameSession(Services services, Configure configure = {}, Teardown teardown = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Builds and loads the scene and runs a frame of no length, so start hooks have run
  // and the clock still reads 0.
  void start();
  // The quit hooks, once per run.
  void quit();
  void restart();

  // The screen (or window) in pixels, 1080 x 1920 until told. The scene learns it before it
  // loads, and the canvas takes its shape from it once the scene has started; a change
  // while running reshapes the canvas at once.
  void setScreen(int pixelWidth, int pixelHeight);
  // Where the canvas lies on the screen.
  const Viewport& viewport() const { return viewport_; }

  bool running() const { return runtime_ != nullptr; }
  Runtime& runtime() { return *runtime_; }
  Windows& windows() { return windows_; }
  const Services& services() const { return services_; }

 private:
  Services services_;
  Configure configure_;
  Teardown teardown_;
  void discard();
  std::unique_ptr<Runtime> runtime_;
  Windows windows_;
  bool quitDone_ = false;
  int screenWidth_ = 1080, screenHeight_ = 1920;
  Viewport viewport_;
};

}  // namespace mg
