#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"

namespace mg::progress {

// A player's progress as one file, to move it to another device by hand: JSON holding
// "format", "version", "sha256" (of the body as compact JSON with sorted keys, which is
// how it is written) and "body": {"entries": {key: integer or text}}. The entries are the
// save's, minus what only this device needs (the per-day session counters of other
// days, the backup of a load). The file comes from outside: it is read only when small,
// shallow, of known keys and sound values, and a file that is not changes nothing.
inline constexpr const char* kFormat = "mindgrid-progress";
inline constexpr int kVersion = 1;
inline constexpr size_t kMaxBytes = 1 << 20;
inline constexpr int kMaxDepth = 6;
inline constexpr size_t kMaxEntries = 4096;
inline constexpr size_t kMaxText = 64 * 1024;
// The save a load replaced, as a progress file, until the next load or an undo.
inline constexpr const char* kBackupKey = "progressBackup";
// The file's name on the desktop's data folder.
inline constexpr const char* kFileName = "mindgrid-progress.json";

// What a save holds, shown before a load replaces it.
struct Summary {
  int coins = 0;
  int episode = 1, level = 1;  // the furthest word level of any language
  int daysPlayed = 0;
  friend bool operator==(const Summary&, const Summary&) = default;
};

struct Checked {
  bool ok = false;
  // Why a file is refused: the tag of the player's message (too large, damaged, foreign,
  // a value out of range) and a line for the log.
  std::string whyTag, detail;
  std::vector<KeyValueStore::Entry> entries;
  Summary summary;
};

// The progress file of the save as it stands.
std::string write(const KeyValueStore& store);
// Checks a file's text (its size first).
Checked read(std::string_view text);
Summary summarize(const std::vector<KeyValueStore::Entry>& entries);
Summary summarize(const KeyValueStore& store);
// Replaces the save by a checked file's entries, in one store action, keeping what was
// there as the backup. The game's managers read the save again afterwards (a restart).
void replace(KeyValueStore& store, const Checked& file);
bool hasBackup(const KeyValueStore& store);
// Brings the backup back in one store action; false when there is none (or it is not sound).
bool undo(KeyValueStore& store);

}  // namespace mg::progress
