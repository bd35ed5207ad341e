#pragma once
#include "engine/Singleton.h"
#include "services/AdNetworkListener.h"

namespace mg {

class AdNetwork;

// The adapter between the ad facade and the network: asks the network for ads and turns
// its callbacks into results, raised through AdManager 0.1 s after the network reports.
class BaseAdManager : public Singleton<BaseAdManager>, public AdNetworkListener {
 public:
  static constexpr double kResultDelay = 0.1;
  static constexpr double kShowInterstitialDelay = 0.1;
  static constexpr double kShowRewardedDelay = 0.05;

  void ShowBanner();
  void HideBanner();
  bool isInterstitialAvailable();
  void LoadInterstitial();
  void ShowInterstitial();
  void StartInterstitialWithDelay();
  bool isRewardedAvailable();
  void ShowRewarded();
  void StartRewardedWithDelay();
  // Sequences: wait kResultDelay, then hand the result to AdManager.
  Sequence OnInterstitialFinished(bool isCompleted);
  Sequence OnRewardedFinished(bool isCompleted);
  // Waits frame by frame for an interstitial, then shows it.
  Sequence OnShowInterstitialAd();

  void onStart() override;
  void onDestroy() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "BaseAdManager"; }

  // The network's callbacks.
  void onBannerLoaded() override {}
  void onBannerLoadFailed(const std::string&) override {}
  void onBannerClicked() override {}
  void onBannerScreenPresented() override {}
  void onBannerScreenDismissed() override {}
  void onBannerLeftApplication() override {}
  void onInterstitialReady() override {}
  void onInterstitialLoadFailed(const std::string& error) override;
  void onInterstitialShowSucceeded() override {}
  void onInterstitialShowFailed(const std::string& error) override;
  void onInterstitialClicked() override {}
  void onInterstitialOpened() override {}
  void onInterstitialClosed() override;
  void onRewardedOpened() override {}
  void onRewardedClicked() override {}
  void onRewardedClosed() override;
  void onRewardedAvailabilityChanged(bool) override {}
  void onRewardedStarted() override {}
  void onRewardedEnded() override {}
  void onRewardedEarned(const std::string& placement) override;
  void onRewardedShowFailed(const std::string& error) override;

 private:
  AdNetwork& network() const;
  void startResult(const char* name, Sequence sequence);
  AdNetwork* listeningTo_ = nullptr;
  bool rewardedShowing_ = false;  // a video asked of the network has not ended yet
  bool rewardedEarned_ = false;   // ... and it has paid its reward
};

}  // namespace mg
