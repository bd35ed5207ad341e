/*
 * Forwards ad requests to BaseAdManager and hands finished ads to the listeners of two static
 * events. Requests go down through the Show and Load methods; results come back through the two
 * Finished methods.
 */
#include "services/AdManager.h"

#include "localization/LocalizationManager.h"
#include "services/BaseAdManager.h"
#include "shell/UIController.h"

namespace mg {

// The banner is requested at start, without any window asking for it.
void AdManager::onStart() { ShowBanner(); }

void AdManager::ShowBanner() { BaseAdManager::Instance().ShowBanner(); }
void AdManager::HideBanner() { BaseAdManager::Instance().HideBanner(); }
bool AdManager::isInterstitialAvailable() { return BaseAdManager::Instance().isInterstitialAvailable(); }
void AdManager::LoadInterstitial() { BaseAdManager::Instance().LoadInterstitial(); }
void AdManager::ShowInterstitial() { BaseAdManager::Instance().ShowInterstitial(); }

bool AdManager::isRewardedAvailable() {
  if (BaseAdManager::Instance().isRewardedAvailable()) return true;
  // The text is optional: a missing tag gives an empty message instead of a failure.
  const auto text = LocalizationManager::Instance().GetLocalizedTextForTag("txtNoAdsAvailable");
  UIController::Instance().ShowMessage("", text.value_or(""));
  return false;
}

void AdManager::ShowRewarded() { BaseAdManager::Instance().ShowRewarded(); }

// Does nothing when nobody listens, so the result is not kept for later listeners.
void AdManager::OnRewardedFinished(bool isCompleted) {
  if (!OnRewardedFinishedEvent.empty()) OnRewardedFinishedEvent.raise(isCompleted);
}

void AdManager::OnInterstitialFinished(bool isCompleted) {
  if (!OnInterstitialFinishedEvent.empty()) OnInterstitialFinishedEvent.raise(isCompleted);
}

}  // namespace mg
