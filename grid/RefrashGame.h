#pragma once
#include "grid/HintPopup.h"

namespace mg {

// The reshuffle offer: a new board for the same level, 1 s after paying.
class RefrashGame : public HintPopup {
 public:
  CoinUsePurpose purpose() const override { return CoinUsePurpose::REFRASH_GAME; }
  void giveHint() override;
  std::string_view className() const override { return "RefrashGame"; }
};

}  // namespace mg
