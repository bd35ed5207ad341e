#include "economy/GetMoreCoins.h"

#include "economy/CurrencyManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "services/AdManager.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"

namespace mg {

void GetMoreCoins::onEnable() {
  // Joins after the wallet, which joined when the scene started: the wallet pays first.
  rewardedLink_ = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool done) { OnRewardedFinished(done); });
}

void GetMoreCoins::onDisable() {
  rewardedLink_.reset();
  purpose = CoinUsePurpose::NOT_SPECIFIED;
  held_.reset();
}

void GetMoreCoins::hold(Purchase what) {
  purpose = what.purpose;
  held_ = std::move(what);
}

void GetMoreCoins::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  close();
}

void GetMoreCoins::OnWatchVideoButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  // When no video is available, the facade shows its own message.
  if (AdManager::Instance().isRewardedAvailable()) AdManager::Instance().ShowRewarded();
}

void GetMoreCoins::OnRewardedFinished(bool isCompleted) {
  if (!isCompleted) return;
  if (!held_) {
    if (purpose != CoinUsePurpose::NOT_SPECIFIED)
      Log::warning("GetMoreCoins: a purpose without a purchase to resume; the video only paid its coins");
    return;
  }
  // Balance as it stands after the wallet's payout; short of the price, the popup waits.
  if (CurrencyManager::Instance().GetCoinBalance() < held_->price()) return;
  // Taken out first: a second video while the popup closes finds nothing to buy again.
  const Purchase what = std::move(*held_);
  held_.reset();
  if (what.offerAgain)
    what.offerAgain();
  else
    what.complete();
  close();
}

void GetMoreCoins::close() { UIExtentions::Deactivate(&object()); }

// Only the two button handlers can be called by name; OnRewardedFinished is reached through the
// event link.
const MethodTable& GetMoreCoins::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnCloseButtonPressed", &GetMoreCoins::OnCloseButtonPressed)
                                   .call("OnWatchVideoButtonPressed", &GetMoreCoins::OnWatchVideoButtonPressed);
  return t;
}

}  // namespace mg
