#include "grid/ErrorPopup.h"

#include "grid/GridLinks.h"
#include "grid/GridManager.h"
#include "shell/UIController.h"

namespace mg {

void ErrorPopup::onEnable() {
  // The video here resets the errors; the wallet must not pay for it as well.
  if (SceneObject* wallet = gridlinks::walletObject()) wallet->setActive(false);
  rewardedLink_ = EventLink(gridlinks::rewardedFinished(), [this](bool done) { OnRewardedFinished(done); });
}

void ErrorPopup::onDisable() {
  rewardedLink_.reset();
  if (SceneObject* wallet = gridlinks::walletObject()) wallet->setActive(true);
}

void ErrorPopup::OnRewardedFinished(bool isCompleted) {
  if (!isCompleted) return;
  GridManager::Instance().ResetError();
  gridlinks::deactivate(&object());
}

void ErrorPopup::OnWatchVideoButtonPressed() {
  if (gridlinks::canInput() && gridlinks::isRewardedAvailable()) gridlinks::showRewarded();
}

void ErrorPopup::OnYesButtonPressed() {
  if (!gridlinks::canInput()) return;
  gridlinks::activate(UIController::Instance().selectLevelPopup);
  gridlinks::deactivate(&object());
}

void ErrorPopup::OnCloseButtonPressed() {
  if (!gridlinks::canInput()) return;
  GridManager::Instance().BackButtonPressed();
  gridlinks::deactivate(&object());
}

const MethodTable& ErrorPopup::methods() const {
  static const MethodTable t = MethodTable(&Popup::baseTable())
                                   .call("OnWatchVideoButtonPressed", &ErrorPopup::OnWatchVideoButtonPressed)
                                   .call("OnYesButtonPressed", &ErrorPopup::OnYesButtonPressed)
                                   .call("OnCloseButtonPressed", &ErrorPopup::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
