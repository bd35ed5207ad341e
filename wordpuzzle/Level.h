#pragma once
#include <string>
#include <vector>

#include "wordpuzzle/LocalizedAnswer.h"

namespace mg {

// One word level: four pictures and an answer per language.
struct Level {
  std::string levelNumber;                                // decimal text, compared as text
  std::vector<std::string> allPictures = {"", "", "", ""};  // asset paths, frames 0 to 3
  std::string answer;  // overwritten with the current language's answer on every read
  std::vector<std::string> alsoAccepted;  // ... and its accepted alternatives, likewise
  std::vector<LocalizedAnswer> localizedAnswers;

  // The first answer filed under exactly this language code, or nullptr.
  const LocalizedAnswer* answerFor(const std::string& languageCode) const {
    for (const auto& a : localizedAnswers)
      if (a.languageCode == languageCode) return &a;
    return nullptr;
  }
};

}  // namespace mg
