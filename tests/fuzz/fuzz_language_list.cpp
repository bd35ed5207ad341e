// Feeds arbitrary bytes to the reader of the language list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/AssetLibrary.h"
#include "engine/Log.h"
#include "localization/LanguageListReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mg::Log::setQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const mg::AssetLibrary assets(MINDGRID_SOURCE_ASSETS);  // fresh: its picture cache would grow
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto info = mg::readLanguageList(text, assets);
  // A list the reader accepts has at least one usable entry, each with a name and a code.
  if (info) {
    if (info->LanguageList.empty()) std::abort();
    for (const auto& lang : info->LanguageList)
      if (lang.LanguageName.empty() || lang.LangaugeCode.empty()) std::abort();
  }
  return 0;
}
