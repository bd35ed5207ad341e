#pragma once
#include "engine/TextMeasurer.h"

namespace mg::web {

// Measures with the browser's canvas in the game's own font, the font the page draws with.
class CanvasTextMeasurer final : public TextMeasurer {
 public:
  float width(std::string_view utf8, float size, bool bold = false) const override;
  float lineHeight(float size) const override;
};

}  // namespace mg::web
