#pragma once
#include <optional>
#include <string_view>

#include "localization/LocalizationInfo.h"

namespace mg {

class AssetLibrary;

// Reads the language list asset: {"LanguageList": [{"LanguageName", "LangaugeCode",
// "imgFlag" (picture path), "isAvailable"}, ...]}. An entry without a name or code is
// skipped with a log line; a document that is not such a list, or has no usable entry,
// gives none (the caller keeps its own list).
std::optional<LocalizationInfo> readLanguageList(std::string_view json, const AssetLibrary& assets);

}  // namespace mg
