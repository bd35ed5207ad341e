#pragma once
#include "services/AdNetwork.h"

namespace mg {

// The development host: no network at all. No banner, never an interstitial; the ad
// adapter pays rewarded videos itself without showing one.
class DevelopmentHostAds final : public AdNetwork {
 public:
  void setListener(AdNetworkListener*) override {}
  bool isDevelopmentHost() const override { return true; }
  void loadBanner() override {}
  void hideBanner() override {}
  bool isInterstitialReady() const override { return false; }
  void loadInterstitial() override {}
  void showInterstitial() override {}
  bool isRewardedVideoAvailable() const override { return false; }
  void showRewardedVideo() override {}
};

}  // namespace mg
