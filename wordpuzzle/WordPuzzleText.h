#pragma once
#include <string>

namespace mg {

// The localized text of a tag; the tag itself (with a log line) when the table lacks it.
std::string wordPuzzleText(const std::string& tag);

}  // namespace mg
