#pragma once
#include "economy/CoinUsePurpose.h"
#include "shell/Popup.h"

namespace mg {

// The common confirmation of the three paid grid hints: pay the price, or open the
// get-more-coins popup for the hint's purpose when the balance falls short.
class HintPopup : public Popup {
 public:
  void OnYesButtonPressed();

  virtual int price() const = 0;
  virtual CoinUsePurpose purpose() const = 0;
  virtual void giveHint() = 0;

  const MethodTable& methods() const override;
};

}  // namespace mg
