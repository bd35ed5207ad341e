/*
 * Opens the save and, if that fails, runs a waiting scene in a runtime of its own until the save
 * opens or the player decides. The scene retries on the very store object held here, so
 * takeStore() hands over that same object once it has opened.
 */
#include "app/SaveLaunch.h"

#include "engine/Log.h"
#include "engine/MemoryStore.h"

namespace mg::app {

SaveLaunch::SaveLaunch(const std::filesystem::path& saveFile, const LaunchTextLookup& text, TextMeasurer* measurer)
    : save_(SqliteStore::open(saveFile)) {
  if (save_->available()) return;
  screen_ = std::make_unique<Runtime>();
  if (measurer) screen_->setTextMeasurer(measurer);
  // The callback holds a raw pointer to the store, so the store must outlive the screen;
  // takeStore() ends the screen before it closes or gives away save_.
  wait_ = &buildSaveWaitScene(*screen_, text, [save = save_.get()] { return save->reopen(); });
  screen_->load();
  screen_->step(0);
}

SaveLaunch::~SaveLaunch() = default;

bool SaveLaunch::waiting() const { return wait_ && wait_->choice() == SaveWaitScreen::Choice::Waiting; }

std::unique_ptr<KeyValueStore> SaveLaunch::takeStore() {
  if (waiting()) return nullptr;
  // No waiting scene means the constructor found the save open.
  const auto choice = wait_ ? wait_->choice() : SaveWaitScreen::Choice::SaveOpened;
  wait_ = nullptr;
  screen_.reset();  // before the game's runtime exists: the game reaches the latest one
  switch (choice) {
    case SaveWaitScreen::Choice::PlayWithoutSaving:
      Log::warning("playing without saving: the save " + save_->file().string() + " cannot be loaded (" +
                   save_->problem() + "); nothing of this play is written to it");
      save_.reset();  // closed: it holds no write, and none can reach it any more
      return std::make_unique<MemoryStore>();
    case SaveWaitScreen::Choice::Quit:
      Log::info("the player quit while the save could not be loaded; it is left as it is");
      save_.reset();
      return nullptr;
    default:
      return std::move(save_);
  }
}

}  // namespace mg::app
