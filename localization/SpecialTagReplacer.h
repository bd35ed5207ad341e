#pragma once
#include <string>
#include <utility>

namespace mg {

// A substring of a localized text and what replaces it (e.g. a placeholder by a number).
struct SpecialTagReplacer {
  SpecialTagReplacer(std::string tag, std::string value) : specialTag(std::move(tag)), replaceValue(std::move(value)) {}
  std::string specialTag;
  std::string replaceValue;
};

}  // namespace mg
