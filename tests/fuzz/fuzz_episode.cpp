// Feeds arbitrary bytes to the episode reader and checks what it promises of a result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "wordpuzzle/LevelInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mg::Log::setQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto info = mg::LevelInfo::fromJson(text, "fuzz");
  if (!info) return 0;
  for (const mg::Level& level : info->allLevels) {
    // Every level the reader keeps has exactly four picture slots: the board draws four.
    if (level.allPictures.size() != 4) std::abort();
    // Lookup by number finds a level with that number.
    const mg::Level* found = info->findLevel(level.levelNumber);
    if (!found || found->levelNumber != level.levelNumber) std::abort();
  }
  return 0;
}
