/*
 * Turns the key-value save into a JSON progress file and back. write() filters the entries and
 * fileOf() wraps them with a format, a version and a SHA-256 of the body; read() puts a text
 * through check(), which gives either a refusal or all entries with a summary. replace() takes
 * only an accepted result and keeps the old save under kBackupKey, from where undo() restores it
 * after the same check. A new saved key must be added to allowed(), or it is neither written nor
 * accepted.
 */
#include "scene/ProgressFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "economy/StoredMoment.h"
#include "engine/CalendarTime.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Sha256.h"
#include "grid/GridManager.h"
#include "grid/HowToCard.h"

namespace mg::progress {

using json = nlohmann::json;  // objects sorted by key: the canonical form of the body

namespace {

// Both signs fit in an int, so a value checked against this bound can be cast without loss.
constexpr int kMaxInt = 1'000'000'000;

struct Range {
  int low, high;
};

bool isLanguageCode(std::string_view s) {
  return s.size() >= 2 && s.size() <= 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
bool isDigits(std::string_view s) {
  return !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::set<std::string>& gridLadders() {
  static const std::set<std::string> names = [] {
    std::set<std::string> out;
    using Type = GridManager::Type;
    using ST = GridManager::STType;
    // The loops run up to and including ST and En, so a value added behind either in its enum
    // would get no key. Each kind gives its bare name plus one name per STType, joined with "-".
    for (int t = 0; t <= static_cast<int>(Type::ST); ++t) {
      const std::string kind(GridManager::TypeName(static_cast<Type>(t)));
      out.insert(kind);
      for (int s = 0; s <= static_cast<int>(ST::En); ++s)
        out.insert(kind + "-" + std::string(GridManager::STTypeName(static_cast<ST>(s))));
    }
    return out;
  }();
  return names;
}

bool startsWith(std::string_view s, std::string_view prefix, std::string_view& rest) {
  if (!s.starts_with(prefix)) return false;
  rest = s.substr(prefix.size());
  return true;
}

// The keys a progress file may hold, and the range of those that are numbers (nullopt:
// not a key of ours). Text values are checked by the game when it reads them.
std::optional<std::optional<Range>> allowed(std::string_view key) {
  using R = std::optional<Range>;
  static const std::set<std::string, std::less<>> flags = {
      "HelpShown", "isSoundEnabled", "isMusicEnabled", "isNotificationEnabled", "SelectLanguage",
      "DailyBonusFirstOpen", "reviewShow", "reducedMotion"};
  static const std::set<std::string, std::less<>> others = {
      "DailyBonusDay", "DailyBonusDayComplited", "DailyBonusDayComplitedDate", "DailyBonusClaimCountedFrom",
      "firstOpenDate", "lastPauseTime", "lastAccessedDate", "statsTotals", "statsBests", "statsDays", "currentLangCode"};
  std::string_view rest;
  if (key == "coinBalance") return R(Range{0, kMaxInt});
  if (key == "sessionCount") return R(Range{0, kMaxInt});
  if (flags.count(key)) return R(Range{0, 1});
  // The empty inner value means a known key without a number range, which is what lets check()
  // accept text for it; the plain nullopt at the end means the key is unknown.
  if (others.count(key)) return R();
  if (gridLadders().count(std::string(key))) return R(Range{0, 10'000});
  if (startsWith(key, "currentEpisode_", rest) || startsWith(key, "currentLevel_", rest))
    return isLanguageCode(rest) ? std::optional<R>(R(Range{1, 100'000})) : std::nullopt;
  if (startsWith(key, "wordPuzzleFinished_", rest))
    return isLanguageCode(rest) ? std::optional<R>(R(Range{0, 1})) : std::nullopt;
  if (startsWith(key, "wordHints_", rest)) return isLanguageCode(rest) ? std::optional<R>(R()) : std::nullopt;
  if (startsWith(key, "HowToSeen-", rest))
    return gridLadders().count(std::string(rest)) ? std::optional<R>(R(Range{0, 1})) : std::nullopt;
  if (startsWith(key, "sessionOfDay_", rest)) {
    // Two groups of one to six digits are needed: "12_7" passes, while "12_7_1" fails because its
    // second part still holds a "_".
    const size_t cut = rest.find('_');
    if (cut == std::string_view::npos || !isDigits(rest.substr(0, cut)) || !isDigits(rest.substr(cut + 1)))
      return std::nullopt;
    return R(Range{0, kMaxInt});
  }
  return std::nullopt;
}

// Deepest nesting of arrays and objects, counted without parsing (strings skipped), so a
// file of a million brackets is refused before a parser recurses into it.
int nesting(std::string_view text) {
  // The brackets in {"a":[{}]} reach a depth of 3, which is also what a written file has: file,
  // body, entries.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

Checked refuse(const char* tag, std::string detail) {
  Checked c;
  c.whyTag = tag;
  c.detail = std::move(detail);
  return c;
}

json body(const std::vector<KeyValueStore::Entry>& entries) {
  json list = json::object();
  for (const auto& e : entries) list[e.key] = e.isInt ? json(e.intValue) : json(e.stringValue);
  return json{{"entries", std::move(list)}};
}

std::string fileOf(const std::vector<KeyValueStore::Entry>& entries) {
  const json b = body(entries);
  json file;
  file["format"] = kFormat;
  file["version"] = kVersion;
  // The hash covers the compact dump, not the indented text returned below, so check() can parse
  // the file, dump the body again and get the same bytes.
  file["sha256"] = sha256Hex(b.dump());
  file["body"] = b;
  return file.dump(1);
}

void putAll(KeyValueStore& store, const std::vector<KeyValueStore::Entry>& entries) {
  // Only adds or overwrites; the callers clear the store first, inside their own StoreAction.
  for (const auto& e : entries) {
    if (e.isInt) store.setInt(e.key, e.intValue);
    else store.setString(e.key, e.stringValue);
  }
}

}  // namespace

std::string write(const KeyValueStore& store) {
  const std::string today = sessionOfDayKey(civilFromTicks(Platform::current().localNowTicks()));
  std::vector<KeyValueStore::Entry> kept;
  for (const auto& e : store.entries()) {
    if (!allowed(e.key)) continue;  // the backup, and keys of no progress
    if (e.key.starts_with("sessionOfDay_") && e.key != today) continue;  // only today's counter is read
    kept.push_back(e);
  }
  return fileOf(kept);
}

namespace {

// A file's checks; the backup (written by this game from the whole save) is read without
// the key list, every other check still made.
Checked check(std::string_view text, bool backup) {
  // The cheap checks come first: size, then nesting, and only then a parse, so a huge or deep text
  // never reaches the parser.
  if (text.size() > kMaxBytes)
    return refuse("txtProgressTooLarge", "the file has " + std::to_string(text.size()) + " bytes, more than a progress file");
  if (nesting(text) > kMaxDepth) return refuse("txtProgressDamaged", "the file nests deeper than a progress file");
  const json file = json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return refuse("txtProgressDamaged", "the file is not JSON (cut short?)");
  const auto format = file.find("format");
  if (format == file.end() || !format->is_string() || *format != kFormat)
    return refuse("txtProgressForeign", "the file is not a progress file of this game");
  const auto version = file.find("version");
  if (version == file.end() || !version->is_number_integer() || *version != kVersion)
    return refuse("txtProgressForeign", "the file's version is not one this game reads");
  for (const auto& [k, v] : file.items())
    if (k != "format" && k != "version" && k != "sha256" && k != "body")
      return refuse("txtProgressForeign", "the file holds an unknown field");
  const auto sum = file.find("sha256");
  const auto b = file.find("body");
  if (sum == file.end() || !sum->is_string() || b == file.end() || !b->is_object())
    return refuse("txtProgressDamaged", "the file has no checksum or body");
  // Parsing sorts the keys again, so other spacing or key order in the file changes nothing here,
  // while one changed value does.
  if (sha256Hex(b->dump()) != sum->get<std::string>())
    return refuse("txtProgressDamaged", "the file's checksum does not match its body");
  if (b->size() != 1 || !b->contains("entries") || !b->at("entries").is_object())
    return refuse("txtProgressForeign", "the file's body is not a list of entries");
  const json& entries = b->at("entries");
  if (entries.size() > kMaxEntries) return refuse("txtProgressTooLarge", "the file holds too many entries");
  Checked c;
  for (const auto& [key, value] : entries.items()) {
    auto rule = allowed(key);
    // Gives an unknown key of the backup an empty inner rule: integers up to kMaxInt either way
    // and text both pass. Known keys keep their ranges.
    if (backup && !rule) rule.emplace();
    if (!rule || key.size() > 64)
      return refuse("txtProgressForeign", "the file holds a key of no progress: " + key.substr(0, 64));
    KeyValueStore::Entry e;
    e.key = key;
    if (value.is_number_integer()) {
      // Read as 64 bits and compared before the cast, so 3000000000 coins are refused and not
      // wrapped into an int.
      const auto v = value.get<int64_t>();
      const Range r = rule->value_or(Range{-kMaxInt, kMaxInt});
      if (v < r.low || v > r.high) return refuse("txtProgressBadValue", key + " is out of range");
      e.isInt = true;
      e.intValue = static_cast<int>(v);
    } else if (value.is_string() && !rule->has_value()) {
      // Text is taken only for keys without a range: "coinBalance" given as "5" ends in the
      // wrong-kind branch, as do fractions, booleans and null.
      e.stringValue = value.get<std::string>();
      if (e.stringValue.size() > kMaxText) return refuse("txtProgressTooLarge", key + " is too long");
    } else {
      return refuse("txtProgressBadValue", key + " has a value of the wrong kind");
    }
    c.entries.push_back(std::move(e));
  }
  // Set only after the last entry passed; a refusal returns a fresh Checked, so entries read so
  // far are not handed out.
  c.ok = true;
  c.summary = summarize(c.entries);
  return c;
}

}  // namespace

Checked read(std::string_view text) { return check(text, false); }

Summary summarize(const std::vector<KeyValueStore::Entry>& entries) {
  Summary s;
  s.coins = 100;  // the wallet's start, before any write
  std::map<std::string, std::pair<int, int>> word;  // language -> (episode, level)
  for (const auto& e : entries) {
    std::string_view rest;
    if (e.key == "coinBalance" && e.isInt) s.coins = e.intValue;
    else if (startsWith(e.key, "currentEpisode_", rest) && e.isInt) word[std::string(rest)].first = e.intValue;
    else if (startsWith(e.key, "currentLevel_", rest) && e.isInt) word[std::string(rest)].second = e.intValue;
    else if (e.key == "statsTotals" && !e.isInt) {
      const json t = json::parse(e.stringValue, nullptr, false);
      if (t.is_object() && t.contains("daysPlayed") && t["daysPlayed"].is_number_integer())
        s.daysPlayed = std::clamp<int64_t>(t["daysPlayed"].get<int64_t>(), 0, kMaxInt);
    }
  }
  for (auto [lang, at] : word) {
    const int episode = std::max(1, at.first), level = std::max(1, at.second);
    // Pairs compare the episode first, then the level: EN at (3, 2) beats FR at (2, 9). A language
    // with just one of the two keys gets 1 for the other.
    if (std::pair(episode, level) > std::pair(s.episode, s.level)) {
      s.episode = episode;
      s.level = level;
    }
  }
  return s;
}

Summary summarize(const KeyValueStore& store) { return summarize(store.entries()); }

void replace(KeyValueStore& store, const Checked& file) {
  if (!file.ok) return;
  // Takes every key, not the filtered set of write(), so an undo also restores the entries a
  // progress file leaves out.
  std::vector<KeyValueStore::Entry> whole = store.entries();
  // Without this each load would wrap the previous backup inside the new one, and the save would
  // grow with every load.
  std::erase_if(whole, [](const KeyValueStore::Entry& e) { return e.key == kBackupKey; });
  const std::string backup = fileOf(whole);
  StoreAction action(store);
  store.deleteAll();
  putAll(store, file.entries);
  // Written after deleteAll(), which would otherwise wipe it.
  store.setString(kBackupKey, backup);
  Log::info("progress: a progress file replaced the save; the save before is kept to undo it");
}

bool hasBackup(const KeyValueStore& store) { return store.hasKey(kBackupKey); }

bool undo(KeyValueStore& store) {
  if (!hasBackup(store)) return false;
  // Checked in full before anything is deleted, so an unreadable backup leaves the save alone.
  const Checked before = check(store.getString(kBackupKey), true);
  if (!before.ok) {
    Log::error("progress: the backup of the last load cannot be read (" + before.detail + "); the save is left as it is");
    return false;
  }
  StoreAction action(store);
  // This removes the backup too, and its own entries do not hold one, so a second undo in a row
  // returns false.
  store.deleteAll();
  putAll(store, before.entries);
  Log::info("progress: the save before the last load is back");
  return true;
}

}  // namespace mg::progress
