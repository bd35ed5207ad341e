/*
 * Runs the game on a stepped clock and checks what AdManager's two finished events deliver: the
 * kind, the value and the moment. The fixture's listeners append each event to one list, and the
 * tests advance time, then compare that list with when the ad was asked for, ended or failed. The
 * network has to be chosen before start(); the first test chooses none and meets the development
 * host's behaviour instead.
 */
#include <algorithm>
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
  // Subscribes before start(), so an event raised during start-up would be recorded too.
  AdsTest() {
    rewardedLink = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool v) { results.push_back({"rewarded", v, runtime.time()}); });
    interstitialLink =
        EventLink(AdManager::OnInterstitialFinishedEvent, [this](bool v) { results.push_back({"interstitial", v, runtime.time()}); });
  }
  void useSimulated() {
    // The default of 5 makes one request in five find no video at random; 0 turns that off, so
    // tests can insist on an ad.
    network.rewardedNoFillOneIn = 0;
    AdNetwork::setCurrent(&network);
    start();
  }
  bool rewardedReported() const {
    // Searches every report of the test; clearing results does not reset this.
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
  // Declared after results, so the links are destroyed before the list their callbacks write to.
  EventLink rewardedLink, interstitialLink;
  SimulatedAdNetwork network{runtime};
};

TEST_F(AdsTest, DevelopmentHostPaysAfterExactlyPointOneFiveWithoutReport) {
  start();
  EXPECT_TRUE(AdManager::Instance().isRewardedAvailable());
  EXPECT_FALSE(AdManager::Instance().isInterstitialAvailable());
  const double asked = runtime.time();
  AdManager::Instance().ShowRewarded();
  frames(8);  // 0.1333 s
  EXPECT_TRUE(results.empty());
  frames(1);  // 0.15 s
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].value);
  EXPECT_NEAR(results[0].at - asked, 0.15, 1e-9);
  EXPECT_FALSE(rewardedReported());
  // With no interstitial available here, neither call raises an event, not even a false one.
  AdManager::Instance().ShowInterstitial();
  AdManager::Instance().LoadInterstitial();
  step(1);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdsTest, EarnedVideoIsReportedFirstAndRaisedOncePointOneLater) {
  useSimulated();
  EXPECT_TRUE(network.bannerShown());
  AdManager::Instance().ShowRewarded();
  // The 0.05 s margin must stay below the 0.1 s result delay, so that the step ends after the
  // report but before the event.
  step(network.rewardedSeconds + 0.05);
  // The reward came with the countdown's end; the result follows 0.1 s after it.
  ASSERT_TRUE(rewardedReported());
  ASSERT_EQ(results.size(), 0u);
  step(0.1 + 1e-9);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].kind, "rewarded");
  EXPECT_TRUE(results[0].value);
  ASSERT_NE(network.adWindow(), nullptr);
  // Closing after the reward was earned must not add a second result.
  ASSERT_TRUE(tapObject("btnCloseAd", network.adWindow()));
  step(0.5);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(wallet().GetCoinBalance(), 150);
}

TEST_F(AdsTest, TheResultComesExactlyPointOneAfterTheNetworksCallback) {
  useSimulated();
  const double reported = runtime.time();
  // Calling the callback directly keeps the show delay and the countdown out of the timing: five
  // frames are 0.0833 s, the sixth reaches 0.1 s.
  BaseAdManager::Instance().onRewardedEarned("placement");
  frames(5);
  EXPECT_TRUE(results.empty());
  frames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NEAR(results[0].at - reported, 0.1, 1e-9);
}

// A video that ends without its reward is a result too: false, once, 0.1 s after the
// network says so, and never reported as rewarded.
TEST_F(AdsTest, AVideoThatEndsWithoutItsRewardRaisesFalseOnce) {
  for (bool failShow : {false, true}) {
    SCOPED_TRACE(failShow ? "show failed" : "closed early");
    results.clear();
    network.failShows = failShow;
    // Only the first pass starts the game; the second continues in it with failShows switched on.
    if (!runtime.loaded()) useSimulated();
    AdManager::Instance().ShowRewarded();
    step(1);
    // A failed show ends when the show delay runs out. Asked at 10 with delay d, the clock now
    // reads 11, and 11 - (1 - d) gives 10 + d.
    double ended = runtime.time() - (1 - BaseAdManager::kShowRewardedDelay);
    if (!failShow) {
      ASSERT_NE(network.adWindow(), nullptr);
      ASSERT_TRUE(tapObject("btnCloseAd", network.adWindow()));
      ended = runtime.time() - kFrame;  // the tap's frame
    }
    // Outlasts the whole countdown, so a closed ad that still paid out would show up as a second
    // result.
    step(network.rewardedSeconds + 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].value);
    EXPECT_NEAR(results[0].at - ended, BaseAdManager::kResultDelay, kFrame + 1e-9);
    EXPECT_FALSE(rewardedReported());
    EXPECT_EQ(network.adWindow(), nullptr);
  }
}

TEST_F(AdsTest, InterstitialOutcomesEndTheWaitWithTheirResult) {
  const struct {
    bool failLoads, failShows, expected;
  } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  // The successful case ends with another interstitial loaded, so it stands last: the failed-load
  // case expects none available.
  useSimulated();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.failLoads) + std::to_string(c.failShows));
    results.clear();
    network.failLoads = c.failLoads;
    network.failShows = c.failShows;
    AdManager::Instance().LoadInterstitial();
    step(network.loadSeconds + 0.02);
    EXPECT_EQ(AdManager::Instance().isInterstitialAvailable(), !c.failLoads);
    // After a failed load nothing is shown, so the false result comes from the load alone.
    if (!c.failLoads) {
      AdManager::Instance().ShowInterstitial();
      step(0.12);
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
  // Set before start-up, so that no video is ever loaded.
  network.failLoads = true;
  useSimulated();
  // ShowRewarded is not called in this test; the message is already up after this query.
  EXPECT_FALSE(AdManager::Instance().isRewardedAvailable());
  ASSERT_TRUE(windows.commonPopup->activeSelf());
  const auto* popup = windows.commonPopup->get<CommonPopup>();
  EXPECT_EQ(popup->txtTitle->text, "");
  EXPECT_EQ(popup->txtMessage->text, "No videos available right now. Please try again later.");
  step(1);
  EXPECT_TRUE(results.empty());
}

// The simulated network has no video for one request in five, drawn from the game's
// seeded random source: the "no video" message shows for those, an ad for the others, and
// the same seed gives the same pattern.
TEST_F(AdsTest, TheSimulatedNetworkHasNoVideoForOneRequestInFive) {
  // Bypasses useSimulated(), which would set the no-fill odds to 0.
  AdNetwork::setCurrent(&network);
  ASSERT_EQ(network.rewardedNoFillOneIn, 5);
  start();
  open(windows.getMoreCoinsPopup);
  auto requests = [&](int n) {
    std::string pattern;
    for (int i = 0; i < n; ++i) {
      step(network.loadSeconds + 0.1);  // a missing video is looked for again
      EXPECT_TRUE(tapObject("btnWatchVideo", windows.getMoreCoinsPopup));
      step(0.3);
      if (SceneObject* ad = network.adWindow()) {
        pattern += 'v';
        tapObject("btnCloseAd", ad);
      } else {
        pattern += '-';
        EXPECT_TRUE(windows.commonPopup->activeSelf());
        EXPECT_EQ(windows.commonPopup->get<CommonPopup>()->txtMessage->text,
                  "No videos available right now. Please try again later.");
        // Left open, this popup would satisfy the next round's check without being shown again.
        UIExtentions::Deactivate(windows.commonPopup);
      }
    }
    return pattern;
  };
  const std::string many = requests(100);
  const auto missing = std::count(many.begin(), many.end(), '-');
  // One in five of 100 requests is 20 on average; the bounds allow 10 either way.
  EXPECT_GE(missing, 10) << many;
  EXPECT_LE(missing, 30) << many;
  random.reseed(7);
  const std::string first = requests(20);
  // The first run has moved the random source on, so the same pattern needs the same seed set
  // again.
  random.reseed(7);
  EXPECT_EQ(requests(20), first);
}

}  // namespace
}  // namespace mg
