/*
 * Splits a tagged text into plain bytes and coloured byte ranges. parse() walks the text once with
 * a stack of colours, whose top applies to the bytes being added; a colour tag closes the current
 * span before changing the stack. colorAt() looks an offset up in those spans.
 */
#include "render/RichText.h"

#include <charconv>

namespace mg {

namespace {

// Leaves `out` as it was on failure, so parse() can pass in the current colour as the fallback.
bool parseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  uint32_t value = 0;
  const auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
  if (hex.size() == 6) {
    out = Color::rgb(value);
  } else {
    // The low byte is alpha: FF000080 gives the colour FF0000 at 128/255, about 0.5.
    out = Color::rgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
  }
  return true;
}

}  // namespace

RichText RichText::parse(std::string_view text, Color base, bool rich) {
  RichText out;
  if (!rich) {
    out.plain = std::string(text);
    out.spans.push_back({0, out.plain.size(), base});
    return out;
  }
  std::vector<Color> stack{base};
  size_t spanStart = 0;
  // Closes the span drawn so far in the colour on top of the stack.
  auto closeSpan = [&] {
    if (out.plain.size() > spanStart) out.spans.push_back({spanStart, out.plain.size(), stack.back()});
    spanStart = out.plain.size();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag.starts_with("color=")) {
          // An unreadable colour keeps the current one but still counts as a tag.
          std::string_view value = tag.substr(6);
          if (value.starts_with('"') && value.ends_with('"') && value.size() >= 2) value = value.substr(1, value.size() - 2);
          Color c = stack.back();
          if (value.starts_with('#')) parseHexColor(value.substr(1), c);
          closeSpan();
          stack.push_back(c);
          i = close;
          continue;
        }
        if (tag == "/color") {
          closeSpan();
          // The base colour is never popped, so a surplus closing tag is harmless and back() stays
          // valid.
          if (stack.size() > 1) stack.pop_back();
          i = close;
          continue;
        }
        if (tag == "b" || tag == "/b") {
          i = close;
          continue;
        }
      }
    }
    out.plain += text[i];
  }
  // An empty text still gets one empty span, which holds its colour.
  if (out.plain.size() > spanStart || out.spans.empty()) out.spans.push_back({spanStart, out.plain.size(), stack.back()});
  return out;
}

Color RichText::colorAt(size_t offset) const {
  for (const auto& s : spans)
    if (offset >= s.begin && offset < s.end) return s.color;
  return spans.empty() ? Color{} : spans.back().color;
}

}  // namespace mg
