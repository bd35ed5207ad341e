#include "grid/GridText.h"

namespace mg::gridtext {

namespace {

// Byte length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

int letterCount(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += sequenceLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

std::optional<std::string> letterAt(std::string_view s, int index) {
  if (index < 0) return std::nullopt;
  int n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    const size_t len = sequenceLength(static_cast<unsigned char>(s[i]));
    if (n == index) return std::string(s.substr(i, len));
    i += len;
  }
  return std::nullopt;
}

}  // namespace mg::gridtext
