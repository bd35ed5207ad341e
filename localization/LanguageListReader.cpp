/*
 * Turns the JSON text of the language list into records, keeping their order. Damage to the
 * document as a whole gives no list, while a damaged entry costs only itself.
 */
#include "localization/LanguageListReader.h"

#include <nlohmann/json.hpp>

#include "engine/AssetLibrary.h"
#include "engine/Log.h"

namespace mg {

std::optional<LocalizationInfo> readLanguageList(std::string_view json, const AssetLibrary& assets) {
  // The false turns exceptions off, so malformed text comes back as a discarded value, tested
  // next.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("LanguageList") || !doc["LanguageList"].is_array()) {
    Log::error("Language list: not a JSON object with a \"LanguageList\" array");
    return std::nullopt;
  }
  LocalizationInfo info;
  int index = 0;
  for (const auto& entry : doc["LanguageList"]) {
    // Counted before any skip, so the log gives the entry's 1-based place in the file.
    ++index;
    // A missing field or one of the wrong type reads as empty.
    const auto text = [&entry](const char* field) -> std::string {
      if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string()) return {};
      return entry[field].get<std::string>();
    };
    Langauge lang;
    lang.LanguageName = text("LanguageName");
    lang.LangaugeCode = text("LangaugeCode");
    if (lang.LanguageName.empty() || lang.LangaugeCode.empty()) {
      Log::error("Language list: entry " + std::to_string(index) + " has no name or code; skipped");
      continue;
    }
    if (const std::string flag = text("imgFlag"); !flag.empty()) lang.imgFlag = assets.picture(flag);
    // Only a literal false hides a language; a missing flag or the string "false" leaves it
    // available.
    lang.isAvailable = !entry.contains("isAvailable") || !entry["isAvailable"].is_boolean() ||
                       entry["isAvailable"].get<bool>();
    info.LanguageList.push_back(std::move(lang));
  }
  if (info.LanguageList.empty()) {
    Log::error("Language list: no usable entry");
    return std::nullopt;
  }
  return info;
}

}  // namespace mg
