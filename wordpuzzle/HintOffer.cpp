#include "wordpuzzle/HintOffer.h"

#include "economy/CurrencyManager.h"
#include "economy/GetMoreCoins.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "stats/Statistics.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputPanel.h"

namespace mg::hintoffer {

namespace {
constexpr const char* kPricePlaceholder = "{0}";  // as in the grid games' offers
}  // namespace

std::string message(const char* tag, const char* englishStart, int price) {
  const std::string priceText = std::to_string(price);
  const std::string text = LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or("");
  // In capitals, as every other popup of the game speaks.
  if (text.find(kPricePlaceholder) != std::string::npos)
    return toUpperRichText(LocalizationExtention::replaceAll(text, kPricePlaceholder, priceText));
  Log::warning(std::string("hint offer: no text with a price for ").append(tag).append("; showing the English offer"));
  return toUpperRichText(std::string(englishStart) + priceText + " coins</color>?");
}

void confirm(SceneObject& offerWindow, int price, CoinUsePurpose purpose, void (InputPanel::*startHint)(float)) {
  CurrencyManager& wallet = CurrencyManager::Instance();
  if (wallet.GetCoinBalance() < price) {
    SceneObject* popup = UIController::Instance().getMoreCoinsPopup;
    UIExtentions::Activate(popup);
    if (auto* more = popup ? popup->get<GetMoreCoins>() : nullptr) more->SetCoinUsePurpose(purpose);
  } else if (InputPanel* tray = GamePlay::Instance().inputPanel) {
    StoreAction purchase(offerWindow.runtime().store());  // the coins, the hint and its statistics are one commit
    if (wallet.deductBalance(price)) {
      Statistics::Instance().recordWordHint();
      (tray->*startHint)(0.5f);
    }
  } else {
    Log::error("hint offer: the play screen has no letter tray; no coins taken");
  }
  UIExtentions::Deactivate(&offerWindow);
}

}  // namespace mg::hintoffer
