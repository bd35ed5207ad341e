/*
 * Plays the daily bonus popup in the full scene: a plain claim, a doubled claim paid by a rewarded
 * video, and the ways such a video can fail. Tests first set the stored day, clock or ad network,
 * then start the scene, open the popup and tap its real buttons. Results are read from the wallet,
 * the store, the tiles and the recorded analytics. Stored values must be in place before start()
 * when the scene is to load with them, and a reopened popup shows what the store holds by then.
 */
#include "EconomyFixture.h"
#include "economy/DailyBonus.h"
#include "economy/DailyBonusDay.h"
#include "engine/ClipPlayer.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "services/AdManager.h"
#include "services/SimulatedAdNetwork.h"
#include "shell/CommonPopup.h"

namespace mg {
namespace {

class DailyBonusTest : public EconomyFixture {
 protected:
  DailyBonus& bonus() { return *windows.dailyBonusPopup->get<DailyBonus>(); }
  // Days count from 1 and the list from 0, so day 3 is days[2].
  DailyBonusDay& tile(int day) { return *bonus().days[static_cast<size_t>(day - 1)]; }
  // True only when both buttons can be pressed, so its negation does not tell which one is
  // blocked.
  bool claimable() { return bonus().claim->interactable && bonus().claim2x->interactable; }
  void openBonus() {
    // The claimed sprite comes with the content; a stand-in tells it apart here.
    for (DailyBonusDay* d : bonus().days) d->complited.path = "test/claimed";
    open(windows.dailyBonusPopup);
    settle();
  }
  // Half a second passes between closing and opening, so the popup is opened afresh and its tiles
  // and buttons are set again.
  void reopen() {
    UIExtentions::Deactivate(windows.dailyBonusPopup);
    step(0.5);
    openBonus();
  }
  const RecordingAnalytics::Report* lastBonusReport(const char* service) {
    // Searches from the newest report back. The result points into the recorded list, so fetch it
    // after the action under test and before further reports are added.
    for (auto it = analytics.reports.rbegin(); it != analytics.reports.rend(); ++it)
      if (it->service == service && it->name.find("daily_bonus") != std::string::npos) return &*it;
    return nullptr;
  }
};

TEST_F(DailyBonusTest, FreshInstallClaimsDayOnePlainly) {
  // With local time an hour ahead of UTC, a claim date stored in UTC would not match the local
  // ticks expected below.
  platform.setUtcOffsetSeconds(3600);
  start();
  openBonus();
  EXPECT_TRUE(claimable());
  EXPECT_FLOAT_EQ(tile(1).today->alpha(), 1.f);
  EXPECT_FLOAT_EQ(tile(2).today->alpha(), 0.f);
  EXPECT_EQ(tile(3).dayUI->text, "Day 3");
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  const int64_t claimedAt = platform.localNowTicks();  // the tap's frame is the last one run
  // A new wallet holds 100 coins, and the day's amount comes on top.
  EXPECT_EQ(wallet().GetCoinBalance(), 100 + tile(1).Money());
  EXPECT_EQ(store.getInt("DailyBonusDayComplited"), 1);
  EXPECT_EQ(store.getString("DailyBonusDayComplitedDate"), std::to_string(claimedAt));
  EXPECT_EQ(tile(1).icon->sprite.path, tile(1).complited.path);
  EXPECT_TRUE(windows.dailyBonusPopup->activeSelf());  // the player closes it
  const auto* app = lastBonusReport("app");
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(*app->typed, (std::vector<TypedParameter>{{"day", int64_t{1}}, {"x2", std::string("False")}}));

  // Still the same day, so neither way of claiming is offered again.
  reopen();
  EXPECT_FALSE(bonus().claim->interactable);
  EXPECT_FALSE(bonus().claim2x->interactable);
}

TEST_F(DailyBonusTest, DoubleClaimPaysTwiceTheDayAndNothingFromTheWallet) {
  // Day 3 is due and day 2 is the last one claimed.
  store.setInt("DailyBonusDay", 3);
  store.setInt("DailyBonusDayComplited", 2);
  start();
  openBonus();
  EXPECT_EQ(tile(2).icon->sprite.path, tile(2).complited.path);
  ASSERT_TRUE(tapObject("btnClaimX2", windows.dailyBonusPopup));
  // Blocked as soon as the video is requested, before any reward arrives, so a plain claim cannot
  // be added to the doubled one.
  EXPECT_FALSE(bonus().claim->interactable);
  step(0.15);  // the development host's reward
  EXPECT_EQ(wallet().GetCoinBalance(), 100 + 2 * tile(3).Money());
  EXPECT_EQ(store.getInt("DailyBonusDayComplited"), 3);
  auto* pulse = bonus().claim2x->object().get<ClipPlayer>();
  // The button's animation must stop and leave the scale at 1, not at whatever size the pulse had
  // reached.
  EXPECT_FALSE(pulse->enabled());
  EXPECT_EQ(bonus().claim2x->object().get<Box>()->scale, (Vec2{1, 1}));

  const auto* social = lastBonusReport("social");
  const auto* app = lastBonusReport("app");
  const auto* engine = lastBonusReport("engine");
  // Stops the test here if a report is missing, since the lines below dereference all three.
  ASSERT_TRUE(social && app && engine);
  // The same claim is reported in two shapes: a 32-bit day and a bool for the social and engine
  // services, a 64-bit day and the text "True" for the app service.
  const AnalyticsDictionary dictionary{{"day", int32_t{3}}, {"x2", true}};
  EXPECT_EQ(*social->dictionary, dictionary);
  EXPECT_EQ(*engine->dictionary, dictionary);
  EXPECT_EQ(*app->typed, (std::vector<TypedParameter>{{"day", int64_t{3}}, {"x2", std::string("True")}}));

  // A second result for the same request pays nothing more.
  AdManager::OnRewardedFinishedEvent.raise(true);
  // For example, a day worth 50 leaves 200 coins after both results, not 300.
  EXPECT_EQ(wallet().GetCoinBalance(), 100 + 2 * tile(3).Money());
}

TEST_F(DailyBonusTest, NoVideoShowsTheMessageAndLeavesBothButtonsUsable) {
  SimulatedAdNetwork network(runtime);
  // Every load fails, so the tap finds no video to show and the popup message must appear at once.
  network.failLoads = true;
  AdNetwork::setCurrent(&network);
  start();
  openBonus();
  ASSERT_TRUE(tapObject("btnClaimX2", windows.dailyBonusPopup));
  EXPECT_TRUE(claimable());
  ASSERT_TRUE(windows.commonPopup->activeSelf());
  const auto* popup = windows.commonPopup->get<CommonPopup>();
  EXPECT_EQ(popup->txtTitle->text, "");
  EXPECT_EQ(popup->txtMessage->text, "No videos available right now. Please try again later.");
  // Leaves time for a late reward to show up before the wallet is checked.
  step(1);
  EXPECT_EQ(wallet().GetCoinBalance(), 100);
}

TEST_F(DailyBonusTest, AnUnfinishedVideoPaysNothingAndReenablesTheButtons) {
  SimulatedAdNetwork network(runtime);
  AdNetwork::setCurrent(&network);
  start();
  openBonus();
  ASSERT_TRUE(tapObject("btnClaimX2", windows.dailyBonusPopup));
  // Long enough for the ad window to open, but short of the reward.
  step(0.1);
  ASSERT_NE(network.adWindow(), nullptr);
  ASSERT_TRUE(tapObject("btnCloseAd", network.adWindow()));  // closed before the reward
  step(0.5);
  // No day was recorded as claimed, so the bonus is still there when the popup is reopened.
  EXPECT_EQ(store.getInt("DailyBonusDayComplited"), 0);
  EXPECT_EQ(wallet().GetCoinBalance(), 100);
  // An early close is no result: the buttons wait until the popup is opened again.
  EXPECT_FALSE(claimable());
  reopen();
  EXPECT_TRUE(claimable());
}

TEST_F(DailyBonusTest, ARestartedLadderShowsNoClaimedTile) {
  store.setInt("DailyBonusDay", 2);
  store.setInt("DailyBonusDayComplited", 2);
  start();
  openBonus();
  EXPECT_EQ(tile(1).icon->sprite.path, tile(1).complited.path);
  // Removing both keys puts the ladder back to its beginning while the scene keeps running, so
  // tiles drawn as claimed must be reset on the next opening.
  store.deleteKey("DailyBonusDay");
  store.deleteKey("DailyBonusDayComplited");
  reopen();
  // All seven tiles are checked, because a claimed picture left from the earlier opening could sit
  // on any of them.
  for (int day = 1; day <= 7; ++day) EXPECT_NE(tile(day).icon->sprite.path, tile(day).complited.path) << day;
  EXPECT_TRUE(claimable());
}

}  // namespace
}  // namespace mg
