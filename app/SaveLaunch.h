#pragma once
#include <filesystem>
#include <memory>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/SqliteStore.h"
#include "engine/TextMeasurer.h"
#include "scene/SaveWaitScreen.h"

namespace mg::app {

// The save for a game about to start. A save that opens is played on at once. One that
// cannot be opened right now (held by another program, a failing disk) is never replaced
// by a new game: the launch screen says so and tries it again about once a second, from
// its own frames; once it opens the game starts from it. Meanwhile the player may play
// without saving (a store in memory: nothing of that play reaches the file) or quit.
class SaveLaunch {
 public:
  SaveLaunch(const std::filesystem::path& saveFile, const LaunchTextLookup& text, TextMeasurer* measurer = nullptr);
  ~SaveLaunch();
  SaveLaunch(const SaveLaunch&) = delete;
  SaveLaunch& operator=(const SaveLaunch&) = delete;

  // True while the launch screen waits for the save or for the player.
  bool waiting() const;
  // The launch screen's runtime, to step and draw while waiting; null when the save
  // opened at once.
  Runtime* screen() { return screen_.get(); }
  // Once no longer waiting: the store to play on (the save, or one in memory for play
  // without saving), or null when the player chose to quit. Ends the launch screen.
  std::unique_ptr<KeyValueStore> takeStore();

 private:
  std::unique_ptr<SqliteStore> save_;
  std::unique_ptr<Runtime> screen_;
  SaveWaitScreen* wait_ = nullptr;
};

}  // namespace mg::app
