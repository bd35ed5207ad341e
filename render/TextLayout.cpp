/*
 * Breaks a text into lines, places them in a box and remembers the results. make() parses the
 * markup into plain text and colour spans, cuts the plain text into byte ranges with breakLines(),
 * then aligns each range and splits it into coloured runs. The cache looks a request up by text,
 * style and box, and calls make() on a miss. Its map owns the keys and layouts while its list
 * holds pointers to those keys, so the two have to change together.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace mg {

namespace {

struct Piece {
  size_t begin, end;  // byte range of one line in the plain text
};

// Same breaking rule as TextMeasurer::lineCount, so the drawn lines are the counted ones.
std::vector<Piece> breakLines(const std::string& plain, float size, float boxWidth, bool bold, const TextMeasurer& m) {
  std::vector<Piece> out;
  const float space = m.width(" ", size, bold);
  size_t start = 0;
  // Less-or-equal, so an empty text still gives one empty line and a closing newline adds one
  // more.
  while (start <= plain.size()) {
    size_t end = plain.find('\n', start);
    if (end == std::string::npos) end = plain.size();
    size_t lineBegin = start, lineEnd = start;
    float line = 0;
    size_t w = start;
    while (w <= end) {
      size_t sp = plain.find(' ', w);
      if (sp == std::string::npos || sp > end) sp = end;
      const float ww = m.width(std::string_view(plain).substr(w, sp - w), size, bold);
      // The first word of a line goes in however wide it is. With a box of 100 and a space of 10,
      // a word of 40 after one of 60 makes 110 and moves down; the space between them belongs to
      // neither line.
      if (line > 0 && line + space + ww > boxWidth) {
        out.push_back({lineBegin, lineEnd});
        lineBegin = w;
        line = ww;
      } else {
        line += (line > 0 ? space : 0) + ww;
      }
      lineEnd = sp;
      w = sp + 1;
    }
    out.push_back({lineBegin, lineEnd});
    start = end + 1;
  }
  return out;
}

float horizontalShare(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
      return 0;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight:
      return 1;
    default:
      return 0.5f;
  }
}

float verticalShare(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight:
      return 0;
    case TextAlign::BottomLeft:
    case TextAlign::Bottom:
    case TextAlign::BottomRight:
      return 1;
    default:
      return 0.5f;
  }
}

}  // namespace

TextLayout TextLayout::make(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                            const TextMeasurer& m) {
  TextLayout out;
  const RichText rich = RichText::parse(text, style.color, style.richText);
  const float size = style.pixelSize;
  out.lineHeight = m.lineHeight(size);
  const auto pieces = breakLines(rich.plain, size, boxWidth, style.bold, m);
  const float total = out.lineHeight * static_cast<float>(pieces.size());
  // Negative when the lines are taller than the box: three of 40 in 100, centred, start at -10 and
  // stick out evenly.
  const float top = (boxHeight - total) * verticalShare(style.align);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    Line line;
    line.top = top + out.lineHeight * static_cast<float>(i);
    line.width = m.width(std::string_view(rich.plain).substr(p.begin, p.end - p.begin), size, style.bold);
    line.left = (boxWidth - line.width) * horizontalShare(style.align);
    // Split the line where its colour changes.
    for (const auto& span : rich.spans) {
      // The part of the span within this line: bytes 8 to 14 on a line of 5 to 10 give 8 to 10.
      // The run's x counts from the line's start, without line.left.
      const size_t b = std::max(span.begin, p.begin), e = std::min(span.end, p.end);
      if (b >= e) continue;
      const float x = m.width(std::string_view(rich.plain).substr(p.begin, b - p.begin), size, style.bold);
      line.runs.push_back({rich.plain.substr(b, e - b), span.color, x});
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  for (float f : {k.pixelSize, k.r, k.g, k.b, k.a, k.boxWidth, k.boxHeight}) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    mix(bits);
  }
  mix((static_cast<uint64_t>(k.align) << 2) | (k.bold ? 2u : 0u) | (k.richText ? 1u : 0u));
  return h;
}

const TextLayout& TextLayoutCache::get(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) {
  probe_.text.assign(text);
  probe_.pixelSize = style.pixelSize;
  probe_.r = style.color.r, probe_.g = style.color.g, probe_.b = style.color.b, probe_.a = style.color.a;
  probe_.boxWidth = boxWidth, probe_.boxHeight = boxHeight;
  probe_.align = style.align;
  probe_.bold = style.bold, probe_.richText = style.richText;
  if (auto it = entries_.find(probe_); it != entries_.end()) {
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return it->second.layout;
  }
  // Room is made before the insert, so the new layout can't be the one dropped. The floor of 1
  // leaves an entry for the returned reference even with a capacity of 0, and keeps back() off an
  // empty list.
  while (entries_.size() >= std::max<size_t>(1, capacity_)) {
    entries_.erase(*ages_.back());
    ages_.pop_back();
  }
  auto [it, added] = entries_.emplace(probe_, Entry{TextLayout::make(text, style, boxWidth, boxHeight, measurer_), {}});
  // The map doesn't move its elements when it rehashes, so this pointer to the stored key stays
  // good until the entry is erased.
  ages_.push_front(&it->first);
  it->second.age = ages_.begin();
  return it->second.layout;
}

void TextLayoutCache::clear() {
  entries_.clear();
  ages_.clear();
}

}  // namespace mg
