/*
 * Shows the price of revealing a letter and passes a yes on to hintoffer::confirm, with the text
 * rebuilt from the current coin price at every enable.
 */
#include "wordpuzzle/RevealLetter.h"

#include "economy/CurrencyManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/HintOffer.h"
#include "wordpuzzle/InputPanel.h"

namespace mg {

void RevealLetter::onEnable() {
  if (txtMessage) txtMessage->text = hintoffer::message(kMessageTag, kMessageStart, CurrencyManager::Instance().revealLetterCoinPrice);
}

void RevealLetter::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

void RevealLetter::OnYesButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  // The purpose and both InputPanel methods must belong to the same hint, since they are passed on
  // together.
  hintoffer::confirm(object(), CoinUsePurpose::REVEAL_LETTER, &InputPanel::RevealLetterAfterDelay, &InputPanel::OpenRevealLetterOffer);
}

}  // namespace mg
