// Writes the input as the English string table of a tiny game folder and lets the
// localization manager load it and answer lookups, as it does at start and on a
// language change.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AssetLibrary.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Runtime.h"
#include "localization/LocalizationManager.h"

namespace fs = std::filesystem;

namespace {

fs::path& assetsRoot() {
  static fs::path root;
  return root;
}

void writeFile(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  mg::Log::setQuiet(true);
  static mg::FakePlatform platform;
  mg::Platform::setCurrent(&platform);
  assetsRoot() = fs::temp_directory_path() / ("mindgrid-fuzz-strings-" + std::to_string(getpid()));
  fs::create_directories(assetsRoot() / "Localization" / "Xmls");
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(assetsRoot(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFile(assetsRoot() / "Localization" / "Xmls" / "strings-en.xml", data, size);

  mg::MemoryStore store;
  store.setString(mg::LocalizationManager::kLangCodeKey, "EN");
  mg::AssetLibrary assets(assetsRoot());
  mg::Runtime runtime;
  runtime.setStore(&store);
  runtime.setAssets(&assets);
  runtime.load();
  auto& manager = runtime.createObject("Localization").add<mg::LocalizationManager>();

  // Tags the game asks for, and one taken from the input so that matches happen.
  std::string fromInput(reinterpret_cast<const char*>(data), size < 12 ? size : 12);
  for (const std::string& tag : {std::string("txtPlay"), std::string(), std::string("string"), fromInput}) {
    if (auto text = manager.GetLocalizedTextForTag(tag)) (void)text->size();
  }
  // A language without a table of its own falls back to this one; a damaged one leaves
  // the language as it was.
  manager.SetLanguage("FR");
  if (manager.xDocLocalizedText && manager.getCurrentLanguageCode() != "FR") {
    // A document was adopted at start, so the fallback must load it again.
    std::abort();
  }
  (void)manager.GetLocalizedTextForTag("txtPlay");
  return 0;
}
