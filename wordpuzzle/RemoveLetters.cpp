/*
 * Shows the price of removing extra letters and passes a yes on to hintoffer::confirm. The message
 * is rebuilt at every enable, so it carries the coin price held at that moment.
 */
#include "wordpuzzle/RemoveLetters.h"

#include "economy/CurrencyManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/HintOffer.h"
#include "wordpuzzle/InputPanel.h"

namespace mg {

void RemoveLetters::onEnable() {
  if (txtMessage) txtMessage->text = hintoffer::message(kMessageTag, kMessageStart, CurrencyManager::Instance().removeExtraLetterCoinPrice);
}

void RemoveLetters::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

void RemoveLetters::OnYesButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  // The popup changes no coins or letters itself; confirm receives both InputPanel methods as
  // pointers.
  hintoffer::confirm(object(), CoinUsePurpose::REMOVE_LETTERS, &InputPanel::RemoveExtraLettersAfterDelay, &InputPanel::OpenRemoveLettersOffer);
}

}  // namespace mg
