/*
 * Turns a locale string into an English language name by cutting it into a language code and a
 * region and looking the code up in a fixed table. Chinese is decided by region or script before
 * the lookup.
 */
#include "engine/LanguageNames.h"

namespace mg {

// Compares plain character ranges, so the result does not depend on the C locale and the bytes of
// UTF-8 letters stay intact.
std::string asciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

namespace {

struct LanguageName {
  const char* code;
  const char* name;
};

// Codes must be in lower case, because the lookup lowers its input first. Several codes may share
// a name, as "he" and "iw" do.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},  {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},       {"en", "English"},
    {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},      {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},       {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},    {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},   {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},     {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},   {"vi", "Vietnamese"},
};

}  // namespace

std::string languageNameFromLocale(std::string_view locale) {
  // The encoding goes first because it can hold a separator itself: "C.UTF-8" would otherwise
  // split at the hyphen and give the code "c.utf".
  const size_t cut = locale.find_first_of(".@");
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  const size_t separator = locale.find_first_of("_-");
  const std::string code = asciiLower(locale.substr(0, separator));
  const std::string region = separator == std::string_view::npos ? "" : asciiLower(locale.substr(separator + 1));
  if (code.empty() || code == "c" || code == "posix") return "English";
  if (code == "zh") {
    // A prefix match, since the region is all that follows the first separator: "zh-Hant-HK" gives
    // "hant-hk".
    if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant")) return "ChineseTraditional";
    return "ChineseSimplified";
  }
  for (const LanguageName& entry : kLanguages)
    if (code == entry.code) return entry.name;
  return "Unknown";
}

}  // namespace mg
