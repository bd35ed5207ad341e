#pragma once
#include <string>
#include <vector>

namespace mg {

// One language's answer of a word level.
struct LocalizedAnswer {
  std::string languageCode;  // as the localization manager names it ("EN"); compared exactly
  std::string answer;        // UTF-8; every code point is one tray letter and one slot
  // Further answers of the same length that are just as right (GREY beside GRAY); the
  // tray deals their letters too. Optional in the episode file.
  std::vector<std::string> alsoAccepted;
  // Letters the tray's fillers never use, so that a near miss the pictures also suggest
  // cannot be spelled from the tray. Optional in the episode file.
  std::string notInTray;

  LocalizedAnswer() = default;
  explicit LocalizedAnswer(std::string code, std::string text = {})
      : languageCode(std::move(code)), answer(std::move(text)) {}
};

}  // namespace mg
