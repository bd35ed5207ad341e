#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

// Something drawn in its object's box: a colour with alpha, and whether it catches taps.
// A visual that catches taps but has no button above it swallows them.
class Visual : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool catchesTaps = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  // Alpha after every alpha group above it.
  float shownAlpha() const;
};

}  // namespace mg
