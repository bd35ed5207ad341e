#pragma once
#include <string>
#include <string_view>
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

}  // namespace mg
