/*
 * Charges for a purchase and hands it over, or parks it until a video has paid enough. buy()
 * either completes it at once or gives it to GetMoreCoins, whose OnRewardedFinished() later
 * completes or re-offers it.
 */
#include "economy/Purchase.h"

#include "economy/CurrencyManager.h"
#include "economy/GetMoreCoins.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

int Purchase::price() const { return CurrencyManager::Instance().priceFor(purpose); }

bool Purchase::complete() const {
  // This purpose is priced at 0, so without the check it would go through for no coins.
  if (purpose == CoinUsePurpose::NOT_SPECIFIED) {
    Log::error("purchase: nothing named to buy; no coins taken");
    return false;
  }
  CurrencyManager& wallet = CurrencyManager::Instance();
  // The coins, what they bought and its statistics reach the save together or not at all.
  StoreAction action(wallet.runtime().store());
  if (!wallet.deductBalance(price())) return false;
  if (record) record();
  if (give) give();
  return true;
}

bool buy(Purchase what) {
  // An exact balance is enough: at a price of 50, 50 coins buy and 49 go to the popup.
  if (CurrencyManager::Instance().GetCoinBalance() >= what.price()) return what.complete();
  SceneObject* popup = UIController::Instance().getMoreCoinsPopup;
  auto* detour = popup ? popup->get<GetMoreCoins>() : nullptr;
  if (!detour) {
    Log::error("purchase: no get-more-coins popup to offer a video; nothing bought");
    return false;
  }
  UIExtentions::Activate(popup);
  detour->hold(std::move(what));
  return false;
}

}  // namespace mg
