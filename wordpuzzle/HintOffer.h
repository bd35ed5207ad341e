#pragma once
#include <string>

#include "economy/CoinUsePurpose.h"

namespace mg {

class InputPanel;
class SceneObject;

// What the two hint offers share: their message and their confirmation.
namespace hintoffer {

// The offer's text for the current language: the tag's text with "{0}" replaced by the
// price. Without a usable text (the tag missing or without "{0}") the English start, the
// price in decimal and " coins</color>?", so the offer always states what it charges.
std::string message(const char* tag, const char* englishStart, int price);
// With enough coins: pays and starts the hint on the play screen's tray 0.5 s later;
// without: opens the get-more-coins popup for `purpose`. Then closes `offerWindow`.
void confirm(SceneObject& offerWindow, int price, CoinUsePurpose purpose, void (InputPanel::*startHint)(float));

}  // namespace hintoffer
}  // namespace mg
