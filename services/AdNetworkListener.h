/*
 * Declares the callbacks through which a network reports to the object given to
 * AdNetwork::setListener. All are pure virtual, so an implementer must override every one, even
 * those it ignores.
 */
#pragma once
#include <string>

namespace mg {

// The 21 callbacks of an ad network, delivered on the main thread.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;

  // Banner.
  virtual void onBannerLoaded() = 0;
  // The text is passed by reference; copy it to keep it after the call.
  virtual void onBannerLoadFailed(const std::string& error) = 0;
  virtual void onBannerClicked() = 0;
  virtual void onBannerScreenPresented() = 0;
  virtual void onBannerScreenDismissed() = 0;
  virtual void onBannerLeftApplication() = 0;

  // Interstitial.
  virtual void onInterstitialReady() = 0;
  virtual void onInterstitialLoadFailed(const std::string& error) = 0;
  virtual void onInterstitialShowSucceeded() = 0;
  virtual void onInterstitialShowFailed(const std::string& error) = 0;
  virtual void onInterstitialClicked() = 0;
  virtual void onInterstitialOpened() = 0;
  virtual void onInterstitialClosed() = 0;

  // Rewarded video.
  virtual void onRewardedOpened() = 0;
  virtual void onRewardedClicked() = 0;
  virtual void onRewardedClosed() = 0;
  // Reports both directions: true when a video becomes available, false when it no longer is.
  virtual void onRewardedAvailabilityChanged(bool available) = 0;
  virtual void onRewardedStarted() = 0;
  virtual void onRewardedEnded() = 0;
  // Separate from closing and ending, which carry no result, so neither of those proves a reward.
  virtual void onRewardedEarned(const std::string& placement) = 0;
  virtual void onRewardedShowFailed(const std::string& error) = 0;
};

}  // namespace mg
