#pragma once
#include <string>
#include <string_view>

namespace mg {

// "de_DE.UTF-8" or "de-DE" -> "German"; "C", "POSIX" and "" -> "English"; an unknown code
// -> "Unknown". The desktop reads the locale from the environment, the browser from
// navigator.language.
std::string languageNameFromLocale(std::string_view locale);
// ASCII letters in lower case, the rest as it is.
std::string asciiLower(std::string_view text);

}  // namespace mg
