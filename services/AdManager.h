#pragma once
#include "engine/Event.h"
#include "engine/Singleton.h"

namespace mg {

// The game's ad facade: what windows call for ads, and the two result events.
class AdManager : public Singleton<AdManager> {
 public:
  // A rewarded video ended; true when the player earned the reward.
  static inline Event<bool> OnRewardedFinishedEvent;
  // An interstitial ended; true when it was shown and closed.
  static inline Event<bool> OnInterstitialFinishedEvent;

  void ShowBanner();
  void HideBanner();
  bool isInterstitialAvailable();
  void LoadInterstitial();
  void ShowInterstitial();
  // False when no video is available, after showing the "txtNoAdsAvailable" message.
  bool isRewardedAvailable();
  void ShowRewarded();
  void OnRewardedFinished(bool isCompleted);
  void OnInterstitialFinished(bool isCompleted);

  void onCreate() override { Singleton<AdManager>::onCreate(); }
  void onStart() override;
  std::string_view className() const override { return "AdManager"; }
};

}  // namespace mg
