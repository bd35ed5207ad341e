#pragma once
#include <memory>

#include "engine/Singleton.h"
#include "wordpuzzle/LevelInfo.h"

namespace mg {

class PuzzleGrid;

// Loads the screen controller's current episode (kept as a cache) and prepares the
// play of its current level: pictures, tray and answer slots.
class LevelReader : public Singleton<LevelReader> {
 public:
  PuzzleGrid* puzzleGrid = nullptr;
  std::shared_ptr<LevelInfo> currentEpisodeInfo;

  // The current level with its answer in the current language, or nullptr when there is
  // none (nothing is prepared then). The level shares ownership of its episode.
  std::shared_ptr<Level> ReadLevel();
  std::shared_ptr<Level> LoadLevel() { return ReadLevel(); }
  // Waits 0.05 s; the play screen waits for it while leaving.
  Sequence UnloadLevel();
  // Makes sure currentEpisodeInfo holds the current episode.
  void LoadLevelInfoData();

  // How many episode assets this reader has loaded (the cache at work).
  int episodeLoads() const { return episodeLoads_; }

  const MethodTable& methods() const override;
  std::string_view className() const override { return "LevelReader"; }

 private:
  int episodeLoads_ = 0;
};

}  // namespace mg
