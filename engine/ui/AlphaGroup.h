#pragma once
#include "engine/Component.h"

namespace mg {

// Multiplies the alpha of everything below it; can make its subtree ignore taps.
class AlphaGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool catchesTaps = true;

  std::string_view className() const override { return "AlphaGroup"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<AlphaGroup>(*this); }
};

}  // namespace mg
