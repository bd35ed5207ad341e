/*
 * Estimates text size from letter counts and wraps text with it. lineCount() and fits() measure
 * through the virtual width(), so a subclass with real font widths changes the wrapping as well.
 */
#include "engine/TextMeasurer.h"

#include <vector>

namespace mg {

size_t codePointCount(std::string_view s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character once, so
  // "é" is two bytes but one code point.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

float TextMeasurer::width(std::string_view utf8, float size, bool bold) const {
  return static_cast<float>(codePointCount(utf8)) * size * (bold ? 0.6f : 0.55f);
}

int TextMeasurer::lineCount(std::string_view text, float size, float boxWidth, bool bold) const {
  int lines = 0;
  size_t start = 0;
  // The <= gives empty text one line, and a trailing newline one more.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(start, end - start);
    // Greedy wrap at spaces; a single word wider than the box takes a line of its own.
    float line = 0;
    int count = 1;
    size_t w = 0;
    while (w <= paragraph.size()) {
      size_t sp = paragraph.find(' ', w);
      if (sp == std::string_view::npos) sp = paragraph.size();
      const float ww = width(paragraph.substr(w, sp - w), size, bold);
      const float space = line > 0 ? width(" ", size, bold) : 0;
      // At size 10, not bold, "aaa bbb" in a box 30 wide needs 16.5 + 5.5 + 16.5 = 38.5, so "bbb"
      // starts a second line.
      if (line > 0 && line + space + ww > boxWidth) {
        ++count;
        line = ww;
      } else {
        line += space + ww;
      }
      w = sp + 1;
    }
    lines += count;
    start = end + 1;
  }
  return lines;
}

bool TextMeasurer::fits(std::string_view text, float size, float boxWidth, float boxHeight, bool bold) const {
  // Every word must fit the width, and all lines the height.
  size_t w = 0;
  while (w < text.size()) {
    size_t sp = text.find_first_of(" \n", w);
    if (sp == std::string_view::npos) sp = text.size();
    if (width(text.substr(w, sp - w), size, bold) > boxWidth) return false;
    w = sp + 1;
  }
  return lineCount(text, size, boxWidth, bold) * lineHeight(size) <= boxHeight + 0.5f;
}

}  // namespace mg
