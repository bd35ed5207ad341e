#pragma once
#include <optional>
#include <string>
#include <vector>

namespace mg {

class KeyValueStore;

// The paid hints of one word level, kept in the store per language ("wordHints_" and the
// language code) so that a new deal of that level (back and Play, a relaunch) shows them
// again. The fillers are drawn afresh at every deal, so the record holds the dealt tray as
// well, and the hints in the order they were bought. One level per language: a hint bought
// on another level replaces the record, solving its level ends it.
struct WordHintRecord {
  struct Hint {
    enum class Kind { Reveal, Remove } kind = Kind::Reveal;
    bool done = false;  // false: paid for, its delay not yet over
    int slot = -1;      // a reveal: the answer slot it filled ...
    int button = -1;    // ... from this tray button
  };

  int episode = 0;
  int level = 0;
  std::vector<std::string> tray;  // the letter dealt to each tray button, "" for none
  std::vector<Hint> hints;

  bool isFor(int e, int l) const { return episode == e && level == l; }

  // The record of that language; none when there is none or it is damaged (logged).
  static std::optional<WordHintRecord> load(const KeyValueStore& store, const std::string& language);
  void save(KeyValueStore& store, const std::string& language) const;
  static void erase(KeyValueStore& store, const std::string& language);
  static std::string key(const std::string& language) { return "wordHints_" + language; }
};

}  // namespace mg
