/*
 * Builds a language's filler letters from A-Z plus a matching row of accents.
 */
#include "wordpuzzle/TrayAlphabet.h"

#include "localization/TextCase.h"

namespace mg {

namespace {

struct Accents {
  std::string_view code;
  std::string_view letters;
};

// The letters each language writes beyond A-Z (upper case).
constexpr Accents kAccents[] = {
    {"FR", "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ"},
    {"DE", "ÄÖÜ"},
    {"IT", "ÀÈÉÌÒÓÙ"},
    {"ES", "ÁÉÍÑÓÚÜ"},
    {"SV", "ÅÄÖ"},
};

}  // namespace

std::vector<std::string> trayAlphabet(std::string_view languageCode) {
  std::vector<std::string> letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
  for (const Accents& a : kAccents) {
    // The match is exact, so "DE" yields 26 + 3 = 29 letters but "de" only 26.
    if (a.code != languageCode) continue;
    // Accented letters take several UTF-8 bytes, so the row cannot be split by char.
    for (std::string& l : splitLetters(a.letters)) letters.push_back(std::move(l));
  }
  return letters;
}

}  // namespace mg
