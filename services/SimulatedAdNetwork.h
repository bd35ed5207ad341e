#pragma once
#include <optional>
#include <string>

#include "services/AdNetwork.h"

namespace mg {

class Runtime;
class SceneObject;
class SimulatedAdScreen;

// A stand-in network for tests and the desktop's simulated ads: it shows a full-screen
// window "SimulatedAd" with a countdown and a close button "btnCloseAd", can be told to
// fail loads or shows, and reports the callbacks in the order a real network does.
// Like a real network it sometimes has no video: one asked for in rewardedNoFillOneIn is
// not there, drawn from the game's random source (so a seed repeats the pattern), and the
// network tries again after loadSeconds. It works in the runtime's virtual time.
class SimulatedAdNetwork final : public AdNetwork {
 public:
  explicit SimulatedAdNetwork(Runtime& runtime) : runtime_(runtime) {}
  ~SimulatedAdNetwork() override;

  bool failLoads = false;
  bool failShows = false;
  double loadSeconds = 0.5;         // from a load request to ready or load failed
  double interstitialSeconds = 3;   // countdown of an interstitial
  double rewardedSeconds = 5;       // countdown of a video; closed earlier, no reward
  int rewardedNoFillOneIn = 5;      // 0: a video is always there

  void setListener(AdNetworkListener* listener) override { listener_ = listener; }
  void loadBanner() override;
  void hideBanner() override;
  bool isInterstitialReady() const override { return interstitialReady_; }
  void loadInterstitial() override;
  void showInterstitial() override;
  bool isRewardedVideoAvailable() const override;
  void showRewardedVideo() override;

  bool bannerShown() const { return bannerShown_; }
  // The stand-in window's object while an ad is on screen, else null.
  SceneObject* adWindow() const;

 private:
  friend class SimulatedAdScreen;
  SimulatedAdScreen& screen();
  void finishLoad();
  void adClosed(bool rewarded);

  Runtime& runtime_;
  AdNetworkListener* listener_ = nullptr;
  SimulatedAdScreen* screen_ = nullptr;
  bool interstitialReady_ = false;
  bool bannerShown_ = false;
  // The next rewarded video, drawn when first asked for; a missing one is looked for again
  // loadSeconds after the draw, a shown one is replaced when it closes.
  mutable std::optional<bool> nextVideo_;
  mutable double drawnAt_ = 0;
};

}  // namespace mg
