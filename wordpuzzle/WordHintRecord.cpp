/*
 * Stores a level's paid hints and dealt tray as one JSON text per language, and reads them back. A
 * record loads whole or not at all: any missing field, wrong type or unknown kind ends in one
 * catch that logs and returns nothing.
 */
#include "wordpuzzle/WordHintRecord.h"

#include <nlohmann/json.hpp>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace mg {

namespace {
// These words are part of the stored format; changing one makes existing records with that hint
// unreadable.
constexpr const char* kReveal = "reveal";
constexpr const char* kRemove = "remove";
}  // namespace

std::optional<WordHintRecord> WordHintRecord::load(const KeyValueStore& store, const std::string& language) {
  const std::string k = key(language);
  if (!store.hasKey(k)) return std::nullopt;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the check below
  // turns into the common failure path.
  const nlohmann::json doc = nlohmann::json::parse(store.getString(k), nullptr, false);
  try {
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("not an object");
    WordHintRecord r;
    r.episode = doc.at("episode").get<int>();
    r.level = doc.at("level").get<int>();
    r.tray = doc.at("tray").get<std::vector<std::string>>();
    for (const auto& h : doc.at("hints")) {
      Hint hint;
      const std::string kind = h.at("kind").get<std::string>();
      if (kind != kReveal && kind != kRemove) throw std::runtime_error("unknown hint " + kind);
      hint.kind = kind == kReveal ? Hint::Kind::Reveal : Hint::Kind::Remove;
      hint.done = h.at("done").get<bool>();
      // save leaves slot and button out except for a finished reveal, so their absence is normal
      // and reads as -1.
      hint.slot = h.value("slot", -1);
      hint.button = h.value("button", -1);
      r.hints.push_back(hint);
    }
    return r;
  } catch (const std::exception& e) {
    Log::warning("word hints: the stored record \"" + k + "\" is damaged (" + e.what() + "); ignored");
    return std::nullopt;
  }
}

void WordHintRecord::save(KeyValueStore& store, const std::string& language) const {
  nlohmann::json hintList = nlohmann::json::array();
  for (const Hint& h : hints) {
    nlohmann::json j{{"kind", h.kind == Hint::Kind::Reveal ? kReveal : kRemove}, {"done", h.done}};
    if (h.kind == Hint::Kind::Reveal && h.done) {
      j["slot"] = h.slot;
      j["button"] = h.button;
    }
    hintList.push_back(std::move(j));
  }
  const nlohmann::json doc{{"episode", episode}, {"level", level}, {"tray", tray}, {"hints", std::move(hintList)}};
  // The key holds only the language, so this replaces the record of any other level.
  store.setString(key(language), doc.dump());
}

void WordHintRecord::erase(KeyValueStore& store, const std::string& language) { store.deleteKey(key(language)); }

}  // namespace mg
