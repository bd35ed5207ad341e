#include "localization/LocalizationManager.h"

#include <cstring>
#include <utility>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "localization/TextCase.h"

namespace mg {

namespace {

constexpr const char* kStringsPath = "Localization/Xmls/strings-";
constexpr const char* kFallbackPath = "Localization/Xmls/strings-en";

// Parses one string file; none (with a log line) when it is missing or not well-formed.
std::unique_ptr<pugi::xml_document> parseStrings(const AssetLibrary& assets, const std::string& path) {
  if (!assets.exists(path)) return nullptr;
  std::optional<std::string> text = assets.text(path);
  if (!text) return nullptr;
  auto document = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result result = document->load_buffer(text->data(), text->size());
  if (!result) {
    Log::error("Strings \"" + path + "\" are not well-formed XML (" + result.description() + " at byte " +
               std::to_string(result.offset) + "); not used");
    return nullptr;
  }
  return document;
}

}  // namespace

// At creation, without registering: the stored choice wins, else the system language
// (not stored, so it is asked again until the player picks one). No event at start.
void LocalizationManager::onCreate() {
  KeyValueStore& store = runtime().store();
  if (store.hasKey(kLangCodeKey))
    currentLangCode = store.getString(kLangCodeKey, defaultLangCode);
  else
    currentLangCode = GetSystemLanguageCode();
  std::unique_ptr<pugi::xml_document> document;
  if (InitLanguageXML(currentLangCode, document))
    adoptDocument(std::move(document));
  else
    Log::error("LocalizationManager: no string table for \"" + currentLangCode + "\"; texts stay empty");
}

std::optional<std::string> LocalizationManager::GetLocalizedTextForTag(const std::string& tag) const {
  if (!xEleRoot) return std::nullopt;
  // Every `string` below the root counts, nested ones too; the first in document order wins.
  pugi::xml_node entry = xEleRoot.find_node([&tag](pugi::xml_node n) {
    if (std::strcmp(n.name(), "string") != 0) return false;
    pugi::xml_attribute name = n.attribute("name");
    return name && tag == name.value();
  });
  if (!entry) return std::nullopt;
  pugi::xml_attribute text = entry.attribute("text");
  if (!text) return std::nullopt;
  return std::string(text.value());
}

PictureRef LocalizationManager::GetLocalizedImageForTag(const std::string& tag) const {
  const AssetLibrary* assets = runtime().assets();
  if (!assets) return {};
  return assets->picture("LocalizedImages/" + toUpperText(currentLangCode) + "/" + tag);
}

// Any code is accepted; one without a table of its own gets the English texts but is
// still stored and announced as given. When no table loads at all, nothing changes.
void LocalizationManager::SetLanguage(const std::string& langCode) {
  std::unique_ptr<pugi::xml_document> document;
  if (!InitLanguageXML(langCode, document)) {
    Log::error("SetLanguage(\"" + langCode + "\"): no string table could be loaded; language unchanged");
    return;
  }
  adoptDocument(std::move(document));
  runtime().store().setString(kLangCodeKey, langCode);
  currentLangCode = langCode;
  OnLanguageChangedEvent.raise(langCode);
}

std::string LocalizationManager::GetSystemLanguageCode() const {
  const std::string name = Platform::current().systemLanguage();
  Log::info("System language: " + name);
  static const std::pair<const char*, const char*> kCodes[] = {
      {"English", "EN"}, {"French", "FR"}, {"German", "DE"}, {"Italian", "IT"}, {"Spanish", "ES"}, {"Swedish", "SV"},
  };
  for (const auto& [word, code] : kCodes)
    if (name.find(word) != std::string::npos) return code;
  return "EN";
}

// A missing or damaged file of the code falls back to the English file, so a bad
// translation never leaves the game without texts.
bool LocalizationManager::InitLanguageXML(const std::string& langCode,
                                          std::unique_ptr<pugi::xml_document>& document) const {
  const AssetLibrary* assets = runtime().assets();
  if (!assets) {
    Log::error("LocalizationManager: no assets to load strings from");
    return false;
  }
  const std::string path = kStringsPath + toLowerAscii(langCode);
  std::unique_ptr<pugi::xml_document> parsed = parseStrings(*assets, path);
  if (!parsed && path != kFallbackPath) {
    Log::warning("Strings for \"" + langCode + "\" unavailable; using \"" + kFallbackPath + "\"");
    parsed = parseStrings(*assets, kFallbackPath);
  }
  if (!parsed) {
    Log::error(std::string("Fallback strings \"") + kFallbackPath + "\" are missing or damaged");
    return false;
  }
  document = std::move(parsed);
  return true;
}

void LocalizationManager::adoptDocument(std::unique_ptr<pugi::xml_document> document) {
  xDocLocalizedText = std::move(document);
  pugi::xml_node root = xDocLocalizedText->document_element();
  xEleRoot = std::strcmp(root.name(), "Resources") == 0 ? root : pugi::xml_node();
  if (!xEleRoot) Log::warning(std::string("String table root is \"") + root.name() + "\", not \"Resources\"; no texts");
}

}  // namespace mg
