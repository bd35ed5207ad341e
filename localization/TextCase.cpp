#include "localization/TextCase.h"

#include <utf8proc.h>

namespace mg {

namespace {

// Calls fn(codePoint, bytes) for each code point; an invalid byte comes as -1 with
// that single byte, so nothing is lost and nothing reads past the end.
template <class Fn>
void forEachCodePoint(std::string_view utf8, Fn fn) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) {
      n = 1;
      cp = -1;
    }
    fn(cp, std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n)));
    p += n;
    left -= n;
  }
}

}  // namespace

std::string toUpperText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  forEachCodePoint(utf8, [&out](utf8proc_int32_t cp, std::string_view bytes) {
    if (cp < 0) {
      out.append(bytes);
      return;
    }
    utf8proc_uint8_t buf[4];
    // ß has no simple capital in older Unicode tables; the capital ẞ keeps one letter
    // for one, whatever the library's version.
    const utf8proc_int32_t upper = cp == 0x00DF ? 0x1E9E : utf8proc_toupper(cp);
    const utf8proc_ssize_t n = utf8proc_encode_char(upper, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
  });
  return out;
}

std::vector<std::string> splitLetters(std::string_view utf8) {
  std::vector<std::string> letters;
  forEachCodePoint(utf8, [&letters](utf8proc_int32_t, std::string_view bytes) { letters.emplace_back(bytes); });
  return letters;
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string toUpperRichText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const size_t open = utf8.find('<');
    out += toUpperText(utf8.substr(0, open));
    if (open == std::string_view::npos) break;
    const size_t close = utf8.find('>', open);
    // A "<" that opens no tag is a letter like any other.
    if (close == std::string_view::npos) {
      out += toUpperText(utf8.substr(open));
      break;
    }
    out.append(utf8.substr(open, close - open + 1));
    utf8.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace mg
