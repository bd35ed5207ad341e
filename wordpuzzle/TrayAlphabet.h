#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mg {

// The capital letters of a language's alphabet, A-Z first, then its accented letters in
// upper case: the tray's filler letters. An accented letter in the tray then says nothing
// about the answer. Unknown codes (and English) get A-Z.
std::vector<std::string> trayAlphabet(std::string_view languageCode);

}  // namespace mg
