#pragma once
#include "engine/AssetLibrary.h"
#include "engine/ui/Visual.h"

namespace mg {

enum class FillMode { None, Radial };

// An image widget: a sprite tinted by its colour, or a plain rounded panel without one.
class Picture : public Visual {
 public:
  PictureRef sprite;
  FillMode fill = FillMode::None;
  float fillAmount = 1;   // share of a radial fill, clockwise from the top
  float cornerRadius = 0; // for panels drawn without a sprite
  bool preserveAspect = true;
  bool outline = false;   // a ring instead of a filled panel

  Picture() = default;
  explicit Picture(Color c, float radius = 0) : cornerRadius(radius) { color = c; }

  std::string_view className() const override { return "Picture"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Picture>(*this); }
};

}  // namespace mg
