#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mg {

// Upper case by Unicode's simple case mapping, one code point for one (é→É, ü→Ü, å→Å,
// ё→Ё), so a word keeps its number of letters: ß becomes the capital ẞ, not "SS".
// Bytes that are not valid UTF-8 are copied unchanged.
std::string toUpperText(std::string_view utf8);

// The same for rich text: the letters outside its <tags> only, so "<color=#EEDC33>" keeps
// the spelling the text renderer reads.
std::string toUpperRichText(std::string_view utf8);

// The text split into one string per code point; an invalid byte is a string of its own.
std::vector<std::string> splitLetters(std::string_view utf8);

// Lower case of the ASCII letters only: language codes name the string files.
std::string toLowerAscii(std::string_view text);

}  // namespace mg
