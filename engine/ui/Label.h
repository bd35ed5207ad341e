#pragma once
#include <string>

#include "engine/TextMeasurer.h"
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
  // The same, for a box of that size (its Box::size(), known to a walk down the tree).
  float fittedSize(Vec2 boxSize) const;
  // The text without rich-text tags.
  std::string plainText() const;

  std::string_view className() const override { return "Label"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Label>(*this); }

 private:
  // The last fit and everything it depends on: fitting measures the text at each size,
  // and the renderer asks every frame.
  struct Fit {
    const TextMeasurer* measurer = nullptr;
    std::string text;
    bool richText = false;
    bool bold = false;
    float fontSize = 0;
    float minSize = 0;
    Vec2 box;
    float size = 0;
  };
  mutable Fit fit_;
};

}  // namespace mg
