#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/Painter.h"
#include "render/RichText.h"
#include "engine/TextMeasurer.h"

namespace mg {

// A text broken into lines the way the label's auto-shrink counts them (greedy at spaces,
// a word wider than the box on a line of its own, hard breaks at newlines) and placed in
// its box by the alignment. All lengths are in the unit the measurer is given (pixels).
struct TextLayout {
  struct Run {
    std::string text;
    Color color;
    float x;  // from the box's left edge
  };
  struct Line {
    std::vector<Run> runs;
    float left;  // from the box's left edge
    float top;   // from the box's top edge
    float width;
  };
  std::vector<Line> lines;
  float lineHeight = 0;

  static TextLayout make(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                         const TextMeasurer& measurer);
};

// Layouts already made with one measurer, so a text is measured once while it, its style
// and its box stay the same, not every frame it is drawn or its bounds are needed. The
// alpha plays no part in a layout, so a fading text keeps its own. The least recently
// used layouts are dropped beyond `capacity`.
class TextLayoutCache {
 public:
  explicit TextLayoutCache(const TextMeasurer& measurer, size_t capacity = 1024)
      : measurer_(measurer), capacity_(capacity) {}

  // What TextLayout::make gives for the same arguments; valid until the next get().
  const TextLayout& get(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);
  void clear();
  size_t size() const { return entries_.size(); }
  const TextMeasurer& measurer() const { return measurer_; }

 private:
  struct Key {
    std::string text;
    float pixelSize, r, g, b, a, boxWidth, boxHeight;
    TextAlign align;
    bool bold, richText;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    TextLayout layout;
    std::list<const Key*>::iterator age;
  };

  const TextMeasurer& measurer_;
  size_t capacity_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::list<const Key*> ages_;  // most recently used first
  Key probe_;                   // reused for lookups, so a hit allocates nothing
};

}  // namespace mg
