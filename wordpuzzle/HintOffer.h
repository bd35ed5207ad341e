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
// Buys the hint of `purpose`: with enough coins it starts on the play screen's tray 0.5 s
// later; without, the get-more-coins popup opens, and once a video has paid enough it
// opens the offer again (`openOffer`) for the player to confirm. Then closes `offerWindow`.
void confirm(SceneObject& offerWindow, CoinUsePurpose purpose, void (InputPanel::*startHint)(float),
             void (InputPanel::*openOffer)());

}  // namespace hintoffer
}  // namespace mg
