#pragma once
#include "economy/CoinUsePurpose.h"
#include "shell/Popup.h"

namespace mg {

// The common confirmation of the three paid grid hints: buys the hint for its purpose's
// price, through the get-more-coins popup when the balance falls short.
class HintPopup : public Popup {
 public:
  void OnYesButtonPressed();

  virtual CoinUsePurpose purpose() const = 0;
  virtual void giveHint() = 0;

  const MethodTable& methods() const override;
};

}  // namespace mg
