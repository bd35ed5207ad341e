#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

// Receives taps on its object's box without being a button (a full-screen overlay, a
// picture that enlarges).
class TapCatcher : public Component {
 public:
  std::function<void(Vec2)> onTap;
  std::string_view className() const override { return "TapCatcher"; }
};

}  // namespace mg
