/*
 * Plays an ad network's part inside the game. An interstitial goes from loadInterstitial through
 * finishLoad, which marks it ready, to showInterstitial, which uses it up; a rewarded video has no
 * load call, its availability being drawn when asked for. Setting failLoads or failShows forces
 * the failure callbacks.
 */
#include "services/SimulatedAdNetwork.h"

#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "services/AdNetworkListener.h"
#include "services/SimulatedAdScreen.h"

namespace mg {

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The screen was given a pointer to this network when it was created.
  if (screen_) screen_->forget();
}

SimulatedAdScreen& SimulatedAdNetwork::screen() {
  if (!screen_) screen_ = &runtime_.createObject("SimulatedAds").add<SimulatedAdScreen>(this);
  return *screen_;
}

SceneObject* SimulatedAdNetwork::adWindow() const {
  return screen_ && screen_->isOpen() ? screen_->window() : nullptr;
}

void SimulatedAdNetwork::loadBanner() {
  if (failLoads) {
    if (listener_) listener_->onBannerLoadFailed("simulated: no fill");
    return;
  }
  bannerShown_ = true;
  if (listener_) listener_->onBannerLoaded();
}

void SimulatedAdNetwork::hideBanner() { bannerShown_ = false; }

void SimulatedAdNetwork::loadInterstitial() {
  SimulatedAdScreen& s = screen();
  // A repeated request is dropped without any callback to the listener.
  if (interstitialReady_ || s.loading()) return;  // one load at a time, as networks do
  s.startLoad(loadSeconds);
}

void SimulatedAdNetwork::finishLoad() {
  if (failLoads) {
    if (listener_) listener_->onInterstitialLoadFailed("simulated: no fill");
    return;
  }
  interstitialReady_ = true;
  if (listener_) listener_->onInterstitialReady();
}

void SimulatedAdNetwork::showInterstitial() {
  SimulatedAdScreen& s = screen();
  // A refused show leaves interstitialReady_ as it was, so a loaded ad can still be shown later.
  if (!interstitialReady_ || failShows || s.isOpen()) {
    if (listener_) listener_->onInterstitialShowFailed(interstitialReady_ ? "simulated: show failed" : "simulated: not ready");
    return;
  }
  // Cleared before the listener is called, or a loadInterstitial made from its callbacks would be
  // ignored.
  interstitialReady_ = false;
  s.open(false, interstitialSeconds);
  if (listener_) {
    listener_->onInterstitialOpened();
    listener_->onInterstitialShowSucceeded();
  }
}

bool SimulatedAdNetwork::isRewardedVideoAvailable() const {
  if (failLoads) return false;
  const double now = runtime_.time();
  // A draw is kept so that repeated questions get the same answer. A miss expires after
  // loadSeconds: with 2 seconds, one drawn at 10 holds until 12 and is then drawn again. A hit
  // stays until the video closes.
  if (nextVideo_ && !*nextVideo_ && now - drawnAt_ + Runtime::kEpsilon >= loadSeconds) nextVideo_.reset();
  if (!nextVideo_) {
    // A rewardedNoFillOneIn of zero or less skips the draw and always fills.
    nextVideo_ = rewardedNoFillOneIn <= 0 || RandomSource::current().range(0, rewardedNoFillOneIn) != 0;
    drawnAt_ = now;
  }
  return *nextVideo_;
}

void SimulatedAdNetwork::showRewardedVideo() {
  SimulatedAdScreen& s = screen();
  if (!isRewardedVideoAvailable() || failShows || s.isOpen()) {
    if (listener_) listener_->onRewardedShowFailed("simulated: show failed");
    return;
  }
  s.open(true, rewardedSeconds);
  if (listener_) {
    listener_->onRewardedOpened();
    listener_->onRewardedStarted();
  }
}

void SimulatedAdNetwork::adClosed(bool rewarded) {
  // Dropped before the callbacks, and even without a listener, so the next question draws afresh.
  if (rewarded) nextVideo_.reset();
  if (!listener_) return;
  if (rewarded) {
    listener_->onRewardedClosed();
    listener_->onRewardedAvailabilityChanged(!failLoads);  // the next video is loaded at once
  } else {
    listener_->onInterstitialClosed();
  }
}

}  // namespace mg
