#pragma once
#include "grid/HintPopup.h"

namespace mg {

// The search offer: one target found for the player, 1 s after paying.
class SearchItem : public HintPopup {
 public:
  CoinUsePurpose purpose() const override { return CoinUsePurpose::SEARCH_ITEM; }
  void giveHint() override;
  std::string_view className() const override { return "SearchItem"; }
};

}  // namespace mg
