#pragma once
#include <string>

#include "economy/CoinUsePurpose.h"

namespace mg {

class InputPanel;
class SceneObject;

// What the two hint offers share: their message and their confirmation.
namespace hintoffer {

// The start, the price in decimal and " coins</color>?".
std::string message(const char* start, int price);
// With enough coins: pays and starts the hint on the play screen's tray 0.5 s later;
// without: opens the get-more-coins popup for `purpose`. Then closes `offerWindow`.
void confirm(SceneObject& offerWindow, int price, CoinUsePurpose purpose, void (InputPanel::*startHint)(float));

}  // namespace hintoffer
}  // namespace mg
