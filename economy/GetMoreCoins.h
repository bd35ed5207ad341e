#pragma once
#include "economy/CoinUsePurpose.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

// The get-more-coins popup: offers a rewarded video when a hint is unaffordable and then
// carries out the hint it was opened for.
class GetMoreCoins : public Component {
 public:
  CoinUsePurpose purpose = CoinUsePurpose::NOT_SPECIFIED;  // reset whenever the popup closes

  void SetCoinUsePurpose(CoinUsePurpose _purpose) { purpose = _purpose; }
  void OnCloseButtonPressed();
  void OnWatchVideoButtonPressed();
  void OnRewardedFinished(bool isCompleted);

  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "GetMoreCoins"; }

 private:
  void close();
  EventLink rewardedLink_;
};

}  // namespace mg
