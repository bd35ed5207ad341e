#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Label.h"

namespace mg {


// Labels that belong together (the captions of a row of switches) drawn at one size: the
// largest size at which every one of them fits, so a long caption in one language does
// not end up smaller than its neighbours. Brought up to date with the layouts.
class SizeGroup : public Component {
 public:
  std::vector<Label*> labels;
  float designedSize = 48;  // the size each label is drawn at when all fit

  void arrange();
  std::string_view className() const override { return "SizeGroup"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<SizeGroup>(*this); }
  void remap(const CloneMap& map) override {
    for (Label*& l : labels) map.fix(l);
  }
};

}  // namespace mg
