/*
 * Checks when and how often AdManager raises its rewarded and interstitial events, both without an
 * installed network and with a simulated one. The fixture stamps each event with the runtime
 * clock, so a test can measure the delay between a cause and its result. With the simulated
 * network, failures are switched on through its flags and the ad window is closed by tapping its
 * button. Waits are counted in frames of 1/60 s or in seconds.
 */
#include <vector>

#include "../economy/EconomyFixture.h"
#include "services/AdManager.h"
#include "services/BaseAdManager.h"
#include "services/SimulatedAdNetwork.h"
#include "shell/CommonPopup.h"

namespace mg {
namespace {

class AdsTest : public EconomyFixture {
 protected:
  AdsTest() {
    rewardedLink = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool v) { results.push_back({"rewarded", v, runtime.time()}); });
    interstitialLink =
        EventLink(AdManager::OnInterstitialFinishedEvent, [this](bool v) { results.push_back({"interstitial", v, runtime.time()}); });
  }
  // The network must be current before start() brings up the scene. A test that calls start()
  // directly runs without it.
  void useSimulated() {
    AdNetwork::setCurrent(&network);
    start();
  }
  bool rewardedReported() const {
    for (const auto& r : analytics.reports)
      if (r.name.find("add_payment_info") != std::string::npos) return true;
    return false;
  }
  struct Result {
    std::string kind;
    bool value;
    double at;
  };
  std::vector<Result> results;
  EventLink rewardedLink, interstitialLink;
  // The runtime belongs to the base fixture, so it exists before the network is built and outlives
  // it.
  SimulatedAdNetwork network{runtime};
};

TEST_F(AdsTest, DevelopmentHostPaysAfterExactlyPointOneFiveWithoutReport) {
  start();
  EXPECT_TRUE(AdManager::Instance().isRewardedAvailable());
  EXPECT_FALSE(AdManager::Instance().isInterstitialAvailable());
  const double asked = runtime.time();
  AdManager::Instance().ShowRewarded();
  // 8/60 s is still short of 0.15 s and 9/60 s reaches it, so the two checks pin the delay to a
  // single frame.
  frames(8);  // 0.1333 s
  EXPECT_TRUE(results.empty());
  frames(1);  // 0.15 s
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].value);
  EXPECT_NEAR(results[0].at - asked, 0.15, 1e-9);
  EXPECT_FALSE(rewardedReported());
  // Without a network neither interstitial call raises an event: the count stays at the one
  // rewarded result.
  AdManager::Instance().ShowInterstitial();
  AdManager::Instance().LoadInterstitial();
  step(1);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdsTest, EarnedVideoIsReportedFirstAndRaisedOncePointOneLater) {
  useSimulated();
  EXPECT_TRUE(network.bannerShown());
  AdManager::Instance().ShowRewarded();
  // Stops 0.05 s past the countdown, inside the 0.1 s gap between the report and the event, so the
  // two can be told apart.
  step(network.rewardedSeconds + 0.05);
  // The reward came with the countdown's end; the result follows 0.1 s after it.
  ASSERT_TRUE(rewardedReported());
  ASSERT_EQ(results.size(), 0u);
  step(0.1 + 1e-9);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].kind, "rewarded");
  EXPECT_TRUE(results[0].value);
  ASSERT_NE(network.adWindow(), nullptr);
  // Closing the window after the reward was earned must not raise a second result.
  ASSERT_TRUE(tapObject("btnCloseAd", network.adWindow()));
  step(0.5);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(wallet().GetCoinBalance(), 150);
}

TEST_F(AdsTest, TheResultComesExactlyPointOneAfterTheNetworksCallback) {
  useSimulated();
  const double reported = runtime.time();
  BaseAdManager::Instance().onRewardedEarned("placement");
  // Five frames are 0.0833 s, the sixth makes 0.1 s.
  frames(5);
  EXPECT_TRUE(results.empty());
  frames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NEAR(results[0].at - reported, 0.1, 1e-9);
}

TEST_F(AdsTest, AVideoClosedEarlyRaisesNothing) {
  useSimulated();
  AdManager::Instance().ShowRewarded();
  step(1);
  ASSERT_NE(network.adWindow(), nullptr);
  ASSERT_TRUE(tapObject("btnCloseAd", network.adWindow()));
  // Waits longer than the whole countdown, to show that the early close ended it and did not just
  // delay it.
  step(network.rewardedSeconds + 1);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(rewardedReported());
  EXPECT_EQ(network.adWindow(), nullptr);
}

TEST_F(AdsTest, InterstitialOutcomesEndTheWaitWithTheirResult) {
  const struct {
    bool failLoads, failShows, expected;
  } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  useSimulated();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.failLoads) + std::to_string(c.failShows));
    // The cases share one scene and one network, so earlier results are dropped to let the size
    // check below count this case alone.
    results.clear();
    network.failLoads = c.failLoads;
    network.failShows = c.failShows;
    AdManager::Instance().LoadInterstitial();
    step(network.loadSeconds + 0.02);
    EXPECT_EQ(AdManager::Instance().isInterstitialAvailable(), !c.failLoads);
    if (!c.failLoads) {
      AdManager::Instance().ShowInterstitial();
      step(0.12);
      // An ad that did open has to run for interstitialSeconds before its close button is tapped;
      // without a window the result must come by itself.
      if (network.adWindow()) {
        step(network.interstitialSeconds);
        ASSERT_TRUE(tapObject("btnCloseAd", network.adWindow()));
        EXPECT_FALSE(AdManager::Instance().isInterstitialAvailable());
      }
    }
    step(0.2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].kind, "interstitial");
    EXPECT_EQ(results[0].value, c.expected);
    if (c.expected) {  // a closed interstitial asks for the next one at once
      step(network.loadSeconds);
      EXPECT_TRUE(AdManager::Instance().isInterstitialAvailable());
    }
  }
}

TEST_F(AdsTest, NoVideoShowsTheMessageAndRaisesNothing) {
  // Set before useSimulated(), because the scene starts inside that call and loading must already
  // fail then.
  network.failLoads = true;
  useSimulated();
  EXPECT_FALSE(AdManager::Instance().isRewardedAvailable());
  // ShowRewarded() is not called here: the start and the availability query are enough to bring up
  // the popup.
  ASSERT_TRUE(windows.commonPopup->activeSelf());
  const auto* popup = windows.commonPopup->get<CommonPopup>();
  EXPECT_EQ(popup->txtTitle->text, "");
  EXPECT_EQ(popup->txtMessage->text, "No videos available right now. Please try again later.");
  step(1);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace mg
