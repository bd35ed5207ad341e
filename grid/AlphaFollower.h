#pragma once
#include <memory>

#include "engine/Component.h"

namespace mg {

class Visual;

// Keeps the alpha of this object's visual equal to another visual's: the symbol of a
// colour shows and hides with the colour, so colour-blind players can tell them apart.
class AlphaFollower : public Component {
 public:
  Visual* source = nullptr;

  void onFrame() override;
  std::string_view className() const override { return "AlphaFollower"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<AlphaFollower>(*this); }
  void remap(const CloneMap& map) override { map.fix(source); }
};

}  // namespace mg
