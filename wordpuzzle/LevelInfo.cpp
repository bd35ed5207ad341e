/*
 * Turns the JSON text of an episode asset into levels that can be looked up by number. Loading
 * fetches the text, parses it, reads the level entries one by one and copies their strings out, so
 * the result does not depend on the parsed document. Only a missing library or asset, or text that
 * is not a JSON object, yields no episode; smaller faults are replaced by defaults or skipped, so
 * one bad entry does not cost the rest.
 */
#include "wordpuzzle/LevelInfo.h"

#include <nlohmann/json.hpp>

#include "engine/AssetLibrary.h"
#include "engine/Log.h"

namespace mg {

namespace {

using nlohmann::json;

std::string where(std::string_view source) { return "episode \"" + std::string(source) + "\": "; }

// A string field, or a number written without quotes (its decimal text); else `fallback`.
std::string textField(const json& o, const char* key, const std::string& fallback = {}) {
  // The integer 7 gives "7" and the string "07" stays "07"; 7.5, true or a list gives the fallback
  // without a log line.
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return fallback;
}

Level readLevel(const json& o, std::string_view source, size_t index) {
  Level level;
  level.levelNumber = textField(o, "levelNumber");
  if (level.levelNumber.empty())
    Log::warning(where(source) + "level at index " + std::to_string(index) + " has no levelNumber");
  if (auto it = o.find("allPictures"); it != o.end() && it->is_array()) {
    level.allPictures.clear();
    // An entry that is not a string still takes its place as an empty path, so the pictures after
    // it keep their frame numbers.
    for (const auto& p : *it) level.allPictures.push_back(p.is_string() ? p.get<std::string>() : std::string());
  }
  if (level.allPictures.size() != 4) {
    Log::warning(where(source) + "level " + level.levelNumber + " has " + std::to_string(level.allPictures.size()) +
                 " pictures instead of 4");
    // Three pictures gain an empty fourth, five lose the last. A record without the list does not
    // get here, as Level starts with four empty paths.
    level.allPictures.resize(4);
  }
  level.answer = textField(o, "answer");
  if (auto it = o.find("localizedAnswers"); it != o.end() && it->is_array()) {
    for (const auto& a : *it) {
      if (!a.is_object()) continue;
      // The reference points into the vector and holds only until the next emplace_back, so this
      // entry is filled completely within its own pass.
      LocalizedAnswer& answer = level.localizedAnswers.emplace_back(textField(a, "languageCode"), textField(a, "answer"));
      if (auto also = a.find("alsoAccepted"); also != a.end() && also->is_array()) {
        for (const auto& word : *also)
          if (word.is_string() && !word.get<std::string>().empty()) answer.alsoAccepted.push_back(word.get<std::string>());
          else Log::warning(where(source) + "level " + level.levelNumber + ": an alsoAccepted entry is not a word; skipped");
      }
      answer.notInTray = textField(a, "notInTray");
    }
  }
  return level;
}

}  // namespace

// The pointer leads into allLevels, so adding or removing levels can invalidate it.
Level* LevelInfo::findLevel(std::string_view number) {
  for (auto& level : allLevels)
    if (level.levelNumber == number) return &level;
  return nullptr;
}

const Level* LevelInfo::findLevel(std::string_view number) const {
  for (const auto& level : allLevels)
    if (level.levelNumber == number) return &level;
  return nullptr;
}

std::optional<LevelInfo> LevelInfo::fromJson(std::string_view text, std::string_view source) {
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error(where(source) + "not a JSON object; the episode is skipped");
    return std::nullopt;
  }
  LevelInfo info;
  if (auto it = doc.find("episodeNumber"); it != doc.end() && it->is_number_integer())
    info.episodeNumber = it->get<int>();
  else
    Log::warning(where(source) + "no integer episodeNumber");
  info.episodeName = textField(doc, "episodeName");
  auto levels = doc.find("allLevels");
  if (levels == doc.end() || !levels->is_array()) {
    Log::error(where(source) + "no allLevels list; the episode has no levels");
    // An empty episode rather than none: load hands it on, and findLevel on it gives nullptr.
    return info;
  }
  for (size_t i = 0; i < levels->size(); ++i) {
    const json& l = (*levels)[i];
    if (!l.is_object()) {
      Log::warning(where(source) + "level at index " + std::to_string(i) + " is not an object; skipped");
      continue;
    }
    info.allLevels.push_back(readLevel(l, source, i));
  }
  if (info.allLevels.empty()) Log::error(where(source) + "has no levels");
  return info;
}

std::shared_ptr<LevelInfo> LevelInfo::load(const AssetLibrary* assets, int episodeNumber) {
  const std::string path = assetPath(episodeNumber);
  if (!assets) {
    Log::error("episode \"" + path + "\": no asset library; the episode cannot be read");
    return nullptr;
  }
  const auto text = assets->text(path);
  if (!text) {
    Log::error("episode \"" + path + "\": asset missing");
    return nullptr;
  }
  auto info = fromJson(*text, path);
  if (!info) return nullptr;
  // The requested number wins. LevelReader compares this field with the current episode to decide
  // whether to reload, so a differing number kept here would load the asset again on every read.
  if (info->episodeNumber != episodeNumber) {
    Log::warning("episode \"" + path + "\": episodeNumber is " + std::to_string(info->episodeNumber) +
                 "; taken as " + std::to_string(episodeNumber));
    info->episodeNumber = episodeNumber;
  }
  return std::make_shared<LevelInfo>(std::move(*info));
}

}  // namespace mg
