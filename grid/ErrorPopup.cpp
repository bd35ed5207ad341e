/*
 * Connects the popup's buttons to the grid, ad and UI controllers, and listens for rewarded videos
 * only while enabled. Tapping the video button merely starts the video; the error reset and the
 * closing wait for the finished event. Taps do nothing while InputManager refuses input.
 */
#include "grid/ErrorPopup.h"

#include "grid/GridManager.h"
#include "grid/WalletPause.h"
#include "services/AdManager.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

void ErrorPopup::onEnable() {
  // The video here resets the errors; the wallet must not pay for it as well.
  WalletPause::update();
  rewardedLink_ = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool done) { OnRewardedFinished(done); });
}

void ErrorPopup::onDisable() {
  // Without this, a video finished elsewhere would reset the errors while the popup is closed.
  rewardedLink_.reset();
  WalletPause::update();
}

void ErrorPopup::OnRewardedFinished(bool isCompleted) {
  // A video broken off leaves the errors and the popup as they are, so the player can choose
  // again.
  if (!isCompleted) return;
  GridManager::Instance().ResetError();
  UIExtentions::Deactivate(&object());
}

void ErrorPopup::OnWatchVideoButtonPressed() {
  if (InputManager::Instance().canInput() && AdManager::Instance().isRewardedAvailable()) AdManager::Instance().ShowRewarded();
}

void ErrorPopup::OnYesButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  UIExtentions::Activate(UIController::Instance().selectLevelPopup);
  UIExtentions::Deactivate(&object());
}

void ErrorPopup::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  GridManager::Instance().BackButtonPressed();
  UIExtentions::Deactivate(&object());
}

const MethodTable& ErrorPopup::methods() const {
  // Built once and shared by all instances, so it must hold no per-instance state.
  static const MethodTable t = MethodTable(&Popup::baseTable())
                                   .call("OnWatchVideoButtonPressed", &ErrorPopup::OnWatchVideoButtonPressed)
                                   .call("OnYesButtonPressed", &ErrorPopup::OnYesButtonPressed)
                                   .call("OnCloseButtonPressed", &ErrorPopup::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
