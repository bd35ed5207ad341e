#include "grid/HintPopup.h"

#include "economy/CurrencyManager.h"
#include "economy/GetMoreCoins.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "grid/GridManager.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "stats/Statistics.h"

namespace mg {

namespace {

// The get-more-coins popup, told what the coins are for, so a video there gives the hint.
void openGetMoreCoins(CoinUsePurpose purpose) {
  SceneObject* popup = UIController::Instance().getMoreCoinsPopup;
  if (!popup) return;
  UIExtentions::Activate(popup);
  if (auto* offer = popup->get<GetMoreCoins>()) offer->SetCoinUsePurpose(purpose);
}

}  // namespace

void HintPopup::OnYesButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  CurrencyManager& wallet = CurrencyManager::Instance();
  if (wallet.GetCoinBalance() < price()) {
    openGetMoreCoins(purpose());
  } else if (StoreAction purchase(runtime().store()); wallet.deductBalance(price())) {
    // the coins, what they bought and its statistics are one commit
    Statistics::Instance().recordGridHint(GridManager::TypeName(GridManager::Instance().type));
    giveHint();
  }
  UIExtentions::Deactivate(&object());
}

const MethodTable& HintPopup::methods() const {
  static const MethodTable t = MethodTable(&Popup::baseTable()).call("OnYesButtonPressed", &HintPopup::OnYesButtonPressed);
  return t;
}

}  // namespace mg
