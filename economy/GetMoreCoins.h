#pragma once
#include <optional>

#include "economy/CoinUsePurpose.h"
#include "economy/Purchase.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

// The get-more-coins popup: offers a rewarded video when a purchase is unaffordable and,
// once a video has paid enough, resumes the purchase it holds.
class GetMoreCoins : public Component {
 public:
  CoinUsePurpose purpose = CoinUsePurpose::NOT_SPECIFIED;  // reset whenever the popup closes

  void SetCoinUsePurpose(CoinUsePurpose _purpose) { purpose = _purpose; }
  // Holds the purchase the popup was opened for (replacing any it held) and takes its
  // purpose. Dropped when the popup closes.
  void hold(Purchase what);
  bool holds() const { return held_.has_value(); }
  void OnCloseButtonPressed();
  void OnWatchVideoButtonPressed();
  void OnRewardedFinished(bool isCompleted);

  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "GetMoreCoins"; }

 private:
  void close();
  std::optional<Purchase> held_;
  EventLink rewardedLink_;
};

}  // namespace mg
