#pragma once
#include <string>

namespace mg {

// One language's answer of a word level.
struct LocalizedAnswer {
  std::string languageCode;  // as the localization manager names it ("EN"); compared exactly
  std::string answer;        // UTF-8; every code point is one tray letter and one slot

  LocalizedAnswer() = default;
  explicit LocalizedAnswer(std::string code, std::string text = {})
      : languageCode(std::move(code)), answer(std::move(text)) {}
};

}  // namespace mg
