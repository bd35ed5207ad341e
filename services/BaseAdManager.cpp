/*
 * Passes ad requests to the current network and turns its callbacks into results for AdManager.
 * Show requests go through callLater, and results through short sequences that wait before they
 * call AdManager. Two flags follow a rewarded video from its start to its close or failure, so
 * that a video closed after paying its reward does not also report a failure. On the development
 * host, banner and interstitial requests do nothing, while a rewarded request succeeds without a
 * video.
 */
#include "services/BaseAdManager.h"

#include "engine/Log.h"
#include "services/AdManager.h"
#include "services/AdNetwork.h"
#include "services/AnalyticManager.h"

namespace mg {

AdNetwork& BaseAdManager::network() const { return AdNetwork::current(); }

void BaseAdManager::onStart() {
  listeningTo_ = &network();
  listeningTo_->setListener(this);
}

// Detaches only while the network from onStart is still the current one; if another has been
// installed, the stored pointer is compared but not used.
void BaseAdManager::onDestroy() {
  if (listeningTo_ == &network()) listeningTo_->setListener(nullptr);
  listeningTo_ = nullptr;
}

void BaseAdManager::ShowBanner() {
  if (!network().isDevelopmentHost()) network().loadBanner();
}

void BaseAdManager::HideBanner() { network().hideBanner(); }

bool BaseAdManager::isInterstitialAvailable() { return network().isInterstitialReady(); }

void BaseAdManager::LoadInterstitial() {
  if (!network().isDevelopmentHost()) network().loadInterstitial();
}

// On the development host nothing is scheduled, so no interstitial result follows.
void BaseAdManager::ShowInterstitial() {
  if (!network().isDevelopmentHost()) callLater("StartInterstitialWithDelay", kShowInterstitialDelay);
}

void BaseAdManager::StartInterstitialWithDelay() { network().showInterstitial(); }

// The development host always counts as available, because StartRewardedWithDelay grants its
// reward without a video.
bool BaseAdManager::isRewardedAvailable() {
  return network().isDevelopmentHost() || network().isRewardedVideoAvailable();
}

void BaseAdManager::ShowRewarded() { callLater("StartRewardedWithDelay", kShowRewardedDelay); }

void BaseAdManager::StartRewardedWithDelay() {
  // Drops the state of an earlier video, so a late close or show failure is not reported against
  // this request.
  rewardedShowing_ = false;
  if (network().isDevelopmentHost()) {
    // No video on the development host: the reward comes without one, and unreported.
    startResult("OnRewardedFinished", OnRewardedFinished(true));
    return;
  }
  // Both flags are set before the network is called: a callback arriving during showRewardedVideo
  // would otherwise be ignored or have its state overwritten.
  rewardedShowing_ = true;
  rewardedEarned_ = false;
  network().showRewardedVideo();
}

Sequence BaseAdManager::OnInterstitialFinished(bool isCompleted) {
  co_await waitSeconds(kResultDelay);
  AdManager::Instance().OnInterstitialFinished(isCompleted);
}

// On the development host the result comes about 0.15 s after ShowRewarded: 0.05 s before the
// start and 0.1 s here.
Sequence BaseAdManager::OnRewardedFinished(bool isCompleted) {
  co_await waitSeconds(kResultDelay);
  AdManager::Instance().OnRewardedFinished(isCompleted);
}

Sequence BaseAdManager::OnShowInterstitialAd() {
  while (!isInterstitialAvailable()) co_await nextFrame();
  ShowInterstitial();
}

void BaseAdManager::startResult(const char* name, Sequence sequence) { startSequence(name, std::move(sequence)); }

void BaseAdManager::onInterstitialLoadFailed(const std::string& error) {
  Log::info("interstitial load failed: " + error);
  startResult("OnInterstitialFinished", OnInterstitialFinished(false));
}

void BaseAdManager::onInterstitialShowFailed(const std::string& error) {
  // Ends the wait of whoever asked for it, as a load failure does.
  Log::info("interstitial show failed: " + error);
  startResult("OnInterstitialFinished", OnInterstitialFinished(false));
}

void BaseAdManager::onInterstitialClosed() {
  startResult("OnInterstitialFinished", OnInterstitialFinished(true));
  // Requests the next interstitial as soon as this one closes.
  network().loadInterstitial();
}

void BaseAdManager::onRewardedEarned(const std::string&) {
  // Makes the later onRewardedClosed end the video without a second, false result.
  rewardedEarned_ = true;
  AnalyticManager::Instance().Rewarded();
  startResult("OnRewardedFinished", OnRewardedFinished(true));
}

// A video that ends without its reward (closed early, or never shown) is a result too:
// the window that asked for it gets its buttons back instead of waiting for good.
void BaseAdManager::onRewardedClosed() {
  if (!rewardedShowing_) return;
  rewardedShowing_ = false;
  if (!rewardedEarned_) startResult("OnRewardedFinished", OnRewardedFinished(false));
}

void BaseAdManager::onRewardedShowFailed(const std::string& error) {
  Log::info("rewarded video show failed: " + error);
  // A failure with no video pending is only logged.
  if (!rewardedShowing_) return;
  rewardedShowing_ = false;
  startResult("OnRewardedFinished", OnRewardedFinished(false));
}

// The first two names are the strings given to callLater above, so a rename must change both
// places.
const MethodTable& BaseAdManager::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("StartInterstitialWithDelay", &BaseAdManager::StartInterstitialWithDelay)
                                   .call("StartRewardedWithDelay", &BaseAdManager::StartRewardedWithDelay)
                                   .sequence("OnShowInterstitialAd", &BaseAdManager::OnShowInterstitialAd);
  return t;
}

}  // namespace mg
