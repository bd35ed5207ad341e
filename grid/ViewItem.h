#pragma once
#include "grid/HintPopup.h"

namespace mg {

// The show-again offer: the unfound targets shown once more, 1 s after paying.
class ViewItem : public HintPopup {
 public:
  CoinUsePurpose purpose() const override { return CoinUsePurpose::VIEW_ITEM; }
  void giveHint() override;
  std::string_view className() const override { return "ViewItem"; }
};

}  // namespace mg
