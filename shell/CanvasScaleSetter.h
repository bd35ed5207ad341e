#pragma once
#include "engine/Component.h"

namespace mg {

// On screens taller than about 16.7:9 the canvas on this object scales to the width.
class CanvasScaleSetter : public Component {
 public:
  static constexpr float kTallAspect = 1.86f;

  void onStart() override;
  std::string_view className() const override { return "CanvasScaleSetter"; }
};

}  // namespace mg
