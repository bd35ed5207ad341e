#pragma once
#include <optional>
#include <string>
#include <string_view>

// The alphabets of the Schulte tables are UTF-8 strings with one letter per character;
// these read them letter by letter.
namespace mg::gridtext {

// Number of letters (code points) in a UTF-8 string.
int letterCount(std::string_view utf8);
// The letter at `index` (0-based) as UTF-8, or none when the string is shorter.
std::optional<std::string> letterAt(std::string_view utf8, int index);

}  // namespace mg::gridtext
