/*
 * Words a hint's coin offer and carries out the player's acceptance. The purchase goes to buy()
 * with callbacks that start the hint, count it in the statistics or open the offer again. Pointers
 * to InputPanel methods let different hints share this code.
 */
#include "wordpuzzle/HintOffer.h"

#include "economy/Purchase.h"
#include "engine/Log.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "shell/UIExtentions.h"
#include "stats/Statistics.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputPanel.h"

namespace mg::hintoffer {

namespace {
constexpr const char* kPricePlaceholder = "{0}";  // as in the grid games' offers
}  // namespace

// With price 25, "{0}" in the localized text becomes "25". A missing text, or one without the
// placeholder, gives englishStart followed by "25 coins</color>?", so englishStart must open the
// colour tag that this closes.
std::string message(const char* tag, const char* englishStart, int price) {
  const std::string priceText = std::to_string(price);
  const std::string text = LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or("");
  // In capitals, as every other popup of the game speaks.
  if (text.find(kPricePlaceholder) != std::string::npos)
    return toUpperRichText(LocalizationExtention::replaceAll(text, kPricePlaceholder, priceText));
  Log::warning(std::string("hint offer: no text with a price for ").append(tag).append("; showing the English offer"));
  return toUpperRichText(std::string(englishStart) + priceText + " coins</color>?");
}

void confirm(SceneObject& offerWindow, CoinUsePurpose purpose, void (InputPanel::*startHint)(float),
             void (InputPanel::*openOffer)()) {
  // Checked before buying, so no coins are spent when no tray could give the hint; the callbacks
  // test again because the tray may have gone by then.
  if (GamePlay::Instance().inputPanel) {
    // The tray is looked up when the hint is given or offered again, not kept.
    buy({.purpose = purpose,
         .give =
             [startHint] {
               if (InputPanel* tray = GamePlay::Instance().inputPanel) (tray->*startHint)(0.5f);
             },
         .record = [] { Statistics::Instance().recordWordHint(); },
         .offerAgain =
             [openOffer] {
               if (InputPanel* tray = GamePlay::Instance().inputPanel) (tray->*openOffer)();
             }});
  } else {
    Log::error("hint offer: the play screen has no letter tray; no coins taken");
  }
  // Runs on both paths, so the offer window closes even when no purchase was started.
  UIExtentions::Deactivate(&offerWindow);
}

}  // namespace mg::hintoffer
