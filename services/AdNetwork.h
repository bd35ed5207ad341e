#pragma once

namespace mg {

class AdNetworkListener;

// An ad-mediation network: banner, interstitial and rewarded-video units. It starts
// itself from its own settings; the game only asks it for ads and hears its callbacks.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Where the callbacks go; null stops them.
  virtual void setListener(AdNetworkListener* listener) = 0;
  // True for the development host, which has no network behind it.
  virtual bool isDevelopmentHost() const { return false; }

  virtual void loadBanner() = 0;  // standard size, bottom of the screen
  virtual void hideBanner() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void loadInterstitial() = 0;
  virtual void showInterstitial() = 0;
  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;

  // The network the game uses. Until one is installed the development host serves.
  static AdNetwork& current();
  static void setCurrent(AdNetwork* network);
};

}  // namespace mg
