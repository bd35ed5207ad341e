#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

// A drawing layer (a canvas). Layers that override sorting are drawn, and hit, above
// those with a lower order, whatever their place in the tree. The root layer scales the
// reference resolution to the screen.
class Layer : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  bool pixelSnap = false;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;

  // Canvas units per screen pixel for a screen of that size.
  float scaleFor(Vec2 screen) const;

  std::string_view className() const override { return "Layer"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Layer>(*this); }
};

}  // namespace mg
