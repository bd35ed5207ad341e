#pragma once
#include <string>
#include <string_view>

namespace mg {

// Measures text for layout and auto-shrink. The base class estimates from the number of
// letters so that headless runs need no font; the desktop measures with the real font.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float width(std::string_view utf8, float size, bool bold = false) const;
  virtual float lineHeight(float size) const { return size * 1.2f; }
  // Whether the text, wrapped at spaces and newlines, fits a box of that size.
  bool fits(std::string_view utf8, float size, float boxWidth, float boxHeight, bool bold = false) const;
  int lineCount(std::string_view utf8, float size, float boxWidth, bool bold = false) const;
};

// UTF-8 code points of a string.
size_t codePointCount(std::string_view utf8);

}  // namespace mg
