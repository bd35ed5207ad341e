/*
 * Shows the current kind's title and explanation, and stores that the kind was seen; the flag
 * given on opening decides whether closing the card also deals a board.
 */
#include "grid/HowToCard.h"

#include "engine/KeyValueStore.h"
#include "localization/LocalizedText.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"

namespace mg {

// Keyed by kind alone, so the number and letter tables of ST share one mark.
std::string HowToCard::seenKey(GridManager::Type type) { return "HowToSeen-" + std::string(GridManager::TypeName(type)); }


void HowToCard::Open(bool dealAfter) {
  GridManager& gm = GridManager::Instance();
  dealAfter_ = dealAfter;
  runtime().store().setInt(seenKey(gm.type), 1);
  if (title) {
    const auto it = gm.titleTags.find(gm.progressKey());
    // Without a matching tag the label keeps the one it had.
    if (it != gm.titleTags.end()) title->txtTag = it->second;
  }
  if (message)
    if (const auto it = messageTags.find(std::string(GridManager::TypeName(gm.type))); it != messageTags.end())
      message->txtTag = it->second;
  UIExtentions::Activate(&object());
  for (LocalizedText* text : {title, message})
    if (text) text->SetLocalizedText();
}

void HowToCard::OnHelpButtonPressed() {
  if (InputManager::Instance().canInput()) Open(false);
}

void HowToCard::OnCloseButtonPressed() {
  // A refused tap leaves dealAfter_ set, so the next accepted close still deals.
  if (!InputManager::Instance().canInput()) return;
  UIExtentions::Deactivate(&object());
  if (dealAfter_) {
    // Cleared first, so a repeated close cannot deal twice.
    dealAfter_ = false;
    GridManager::Instance().LoadLevel();
  }
}

const MethodTable& HowToCard::methods() const {
  static const MethodTable t =
      MethodTable(&Popup::baseTable()).call("OnHelpButtonPressed", &HowToCard::OnHelpButtonPressed);
  return t;
}

}  // namespace mg
