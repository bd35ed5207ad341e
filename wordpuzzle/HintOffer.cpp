/*
 * Builds the offer text for a paid hint and carries out its confirmation. The balance is tested
 * first, so a short wallet leads to the coin popup; the tray is looked up before payment, because
 * a hint without a tray would cost coins for nothing.
 */
#include "wordpuzzle/HintOffer.h"

#include "economy/CurrencyManager.h"
#include "economy/GetMoreCoins.h"
#include "engine/Log.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputPanel.h"

namespace mg::hintoffer {

// Closes a colour tag that `start` must have opened; price 60 ends the text with "60
// coins</color>?".
std::string message(const char* start, int price) { return std::string(start) + std::to_string(price) + " coins</color>?"; }

void confirm(SceneObject& offerWindow, int price, CoinUsePurpose purpose, void (InputPanel::*startHint)(float)) {
  CurrencyManager& wallet = CurrencyManager::Instance();
  if (wallet.GetCoinBalance() < price) {
    SceneObject* popup = UIController::Instance().getMoreCoinsPopup;
    UIExtentions::Activate(popup);
    if (auto* more = popup ? popup->get<GetMoreCoins>() : nullptr) more->SetCoinUsePurpose(purpose);
  } else if (InputPanel* tray = GamePlay::Instance().inputPanel) {
    if (wallet.deductBalance(price)) (tray->*startHint)(0.5f);
  } else {
    Log::error("hint offer: the play screen has no letter tray; no coins taken");
  }
  UIExtentions::Deactivate(&offerWindow);
}

}  // namespace mg::hintoffer
