#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordpuzzle/Level.h"

namespace mg {

class AssetLibrary;

// An episode of the word puzzle, read from the JSON asset "Levels/Episode-<n>".
struct LevelInfo {
  int episodeNumber = 0;
  std::string episodeName;
  std::vector<Level> allLevels;

  // The first level whose number is exactly this text ("7" finds 7, never "07").
  Level* findLevel(std::string_view number);
  const Level* findLevel(std::string_view number) const;

  static std::string assetPath(int episodeNumber) { return "Levels/Episode-" + std::to_string(episodeNumber); }
  // Parses an episode; a malformed one gives none and a log line naming `source`.
  static std::optional<LevelInfo> fromJson(std::string_view text, std::string_view source);
  // Loads episode n from the assets; a missing or malformed asset gives nullptr and a log line.
  static std::shared_ptr<LevelInfo> load(const AssetLibrary* assets, int episodeNumber);
};

}  // namespace mg
