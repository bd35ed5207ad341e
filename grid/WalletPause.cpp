/*
 * Switches the wallet's whole object off while either popup is active, recomputed on every call
 * instead of counting openings and closings.
 */
#include "grid/WalletPause.h"

#include "economy/CurrencyManager.h"
#include "shell/UIController.h"

namespace mg {

void WalletPause::update() {
  const UIController& ui = UIController::Instance();
  bool paused = false;
  for (const SceneObject* w : {ui.errorPopup, ui.selectLevelPopup}) paused = paused || (w && w->activeInHierarchy());
  CurrencyManager::Instance().object().setActive(!paused);
}

}  // namespace mg
