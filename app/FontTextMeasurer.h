#pragma once
#include "app/FontLibrary.h"
#include "engine/TextMeasurer.h"

namespace mg::app {

// Measures with the game's real font, so a label shrinks exactly as far as it must.
class FontTextMeasurer final : public TextMeasurer {
 public:
  explicit FontTextMeasurer(const FontLibrary& fonts) : fonts_(fonts) {}
  float width(std::string_view utf8, float size, bool bold = false) const override {
    return fonts_.width(utf8, size, bold);
  }
  float lineHeight(float size) const override { return fonts_.lineHeight(size); }

 private:
  const FontLibrary& fonts_;
};

}  // namespace mg::app
