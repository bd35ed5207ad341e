#pragma once
#include <string>

#include "engine/ui/Visual.h"

namespace mg {

enum class TextAlign { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// A text widget. With autoShrink the drawn size is the largest size from maxSize down to
// minSize at which the text fits its box.
class Label : public Visual {
 public:
  std::string text;
  float fontSize = 48;
  TextAlign align = TextAlign::Centre;
  bool autoShrink = true;
  float minSize = 18;
  bool richText = true;  // <color=#RRGGBB>..</color> tags
  bool bold = false;

  Label() { catchesTaps = false; }
  explicit Label(std::string t, float size = 48) : text(std::move(t)), fontSize(size) { catchesTaps = false; }
  // The size the text is drawn at.
  float fittedSize() const;
  // The text without rich-text tags.
  std::string plainText() const;

  std::string_view className() const override { return "Label"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Label>(*this); }
};

}  // namespace mg
