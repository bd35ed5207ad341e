#pragma once
#include <functional>

#include "economy/CoinUsePurpose.h"

namespace mg {

// One thing sold for coins, as its seller describes it. The purpose names the price in
// the wallet; the seller hands over what was bought and counts it, so the wallet never
// needs to know the games it sells for.
struct Purchase {
  CoinUsePurpose purpose = CoinUsePurpose::NOT_SPECIFIED;
  std::function<void()> give = nullptr;    // hands over what was bought
  std::function<void()> record = nullptr;  // counts it in the statistics
  // When set, a video that pays enough brings the seller's offer back for the player to
  // confirm, instead of buying at once.
  std::function<void()> offerAgain = nullptr;

  // The wallet's price now.
  int price() const;
  // Charges the price, gives and records, as one store action. False, doing nothing, when
  // the balance is short.
  bool complete() const;
};

// The one way coins are spent: with enough coins the purchase completes at once (true);
// without, the get-more-coins popup opens holding it, to resume it once a video has paid
// enough (false).
bool buy(Purchase what);

}  // namespace mg
