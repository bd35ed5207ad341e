#include <algorithm>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "engine/CalendarTime.h"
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

// However the video ends without its reward, the claim buttons come back with its end,
// and a plain claim still works.
TEST_F(DailyBonusTest, AnUnfinishedVideoPaysNothingAndReenablesTheButtons) {
  SimulatedAdNetwork network(runtime);
  network.rewardedNoFillOneIn = 0;
  AdNetwork::setCurrent(&network);
  start();
  for (bool failShow : {false, true}) {
    SCOPED_TRACE(failShow ? "show failed" : "closed early");
    network.failShows = failShow;
    openBonus();
    ASSERT_TRUE(tapObject("btnClaimX2", windows.dailyBonusPopup));
    step(0.3);  // the touch gate holds every tap for 0.25 s, the ad's close too
    if (!failShow) {
      ASSERT_NE(network.adWindow(), nullptr);
      ASSERT_TRUE(tapObject("btnCloseAd", network.adWindow()));  // closed before the reward
      ASSERT_EQ(network.adWindow(), nullptr);
    }
    step(0.5);
    EXPECT_EQ(store.getInt("DailyBonusDayComplited"), 0);
    EXPECT_EQ(wallet().GetCoinBalance(), 100);
    EXPECT_TRUE(claimable());
    UIExtentions::Deactivate(windows.dailyBonusPopup);
    step(0.5);
  }
  openBonus();
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  EXPECT_EQ(store.getInt("DailyBonusDayComplited"), 1);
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

// The bonus button pressed while the home screen is leaving for a game (after the touch
// gate has opened again, before the game's screen comes) opens nothing: a bonus hidden
// under the game would keep the wallet off.
TEST_F(DailyBonusTest, NothingOpensFromTheHomeScreenOnceThePlayerHasLeftIt) {
  const struct {
    const char* what;
    const char* category;  // null: the word puzzle's Play button
    const char* button;
    SceneObject* Windows::*game;
  } cases[] = {
      {"word puzzle", nullptr, "btnPlay", &Windows::gameScreen},
      {"grid game", "btnRemember", "btnGame-Squares", &Windows::gameManagerScreen},
  };
  start();
  step(0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.category) {
      ASSERT_TRUE(tapObject(c.category, windows.homeScreen));
      step(0.5);
    }
    ASSERT_TRUE(tapObject(c.button));
    step(0.3);
    tapObject("btnDailyBonus", windows.homeScreen);
    step(1);
    EXPECT_TRUE((windows.*c.game)->activeSelf());
    EXPECT_FALSE(windows.dailyBonusPopup->activeSelf());
    EXPECT_TRUE(wallet().object().activeSelf());
    // Back home: its buttons work again.
    UIExtentions::Deactivate(windows.*c.game);
    UIExtentions::Activate(windows.homeScreen);
    step(0.5);
    ASSERT_TRUE(tapObject("btnDailyBonus", windows.homeScreen));
    EXPECT_TRUE(windows.dailyBonusPopup->activeSelf());
    UIExtentions::Deactivate(windows.dailyBonusPopup);
    step(0.5);
  }
}

// A damaged save must not lock the bonus: a day outside 1..7 or a claim moment that is not
// a number reads as a ladder started over, checked up to 10 days later, and the next claim
// writes sound keys.
TEST_F(DailyBonusTest, DamagedBonusKeysOfferDayOneAndTheNextClaimRepairsThem) {
  const struct {
    const char* what;
    int offered, claimed;
    const char* date;  // null: a sound claim moment an hour ago
  } cases[] = {
      {"day 0", 0, 0, nullptr},          {"day 8, claimed", 8, 8, nullptr},
      {"day -3", -3, 0, nullptr},        {"day 99, claimed 3", 99, 3, nullptr},
      {"date not a number", 3, 3, "yesterday"},
      {"date empty", 5, 5, ""},
  };
  start();
  for (const auto& c : cases) {
    for (double days : {0.0, 1.5, 10.0}) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(days) + " days later");
      store.setInt("DailyBonusDay", c.offered);
      store.setInt("DailyBonusDayComplited", c.claimed);
      store.setString("DailyBonusDayComplitedDate",
                      c.date ? c.date : std::to_string(platform.localNowTicks() - ticksFromSeconds(3600)));
      platform.advanceClock(days * 86400);
      UIExtentions::Deactivate(windows.homeScreen);
      step(0.5);
      UIExtentions::Activate(windows.homeScreen);
      step(0.5);
      openBonus();
      const int before = wallet().GetCoinBalance();
      EXPECT_TRUE(claimable());
      EXPECT_FLOAT_EQ(tile(1).today->alpha(), 1.f);
      ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
      EXPECT_EQ(wallet().GetCoinBalance(), before + tile(1).Money());
      EXPECT_EQ(store.getInt("DailyBonusDay"), 1);
      EXPECT_EQ(store.getInt("DailyBonusDayComplited"), 1);
      EXPECT_EQ(store.getString("DailyBonusDayComplitedDate"), std::to_string(platform.localNowTicks()));
      UIExtentions::Deactivate(windows.dailyBonusPopup);
      step(0.5);
    }
  }
}

// The device clock moved back: by up to a day (a time zone, a summer-time change) the next
// day opens once the clock has passed the claim by a day; by more, the claim counts as made
// today, so the next day opens a normal day later, but once the clock is back near the
// claim the claim counts again: moving the clock back and forth pays no more than moving it
// on. Each move is followed by a return to the home screen and a claim try.
TEST_F(DailyBonusTest, AClockMovedBackDelaysTheNextDayByOneNormalGapAtMost) {
  const struct {
    const char* what;
    std::vector<double> hours;  // clock moves, one after another
    int paid;                   // claims after the first one
  } cases[] = {
      {"back 20 h, then on to just short of a day past the claim", {-20, 20 + 23}, 0},
      {"back 20 h, then on past the claim by a day", {-20, 20 + 25}, 1},
      {"back 20 h and forth, again and again", {-20, 20, -20, 20}, 0},
      {"back three days: a claim today; a day later the next day", {-72, 23, 2}, 1},
      {"back three days, then on to just short of a day past the claim", {-72, 72 + 23}, 0},
      {"back three days, then on past the claim by a day", {-72, 72 + 25}, 1},
      {"+25 h, -25 h, ...: back near the claim, it counts again", {25, -25, 25, -25, 25, -25, 25, -25}, 1},
      {"+1.5 d, -1.5 d, ...", {36, -36, 36, -36, 36, -36}, 1},
      {"a day at a time, as it should be", {25, 25, 25}, 3},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store.deleteKey("DailyBonusDay");
    store.deleteKey("DailyBonusDayComplited");
    store.deleteKey("DailyBonusDayComplitedDate");
    auto tryClaim = [&] {
      UIExtentions::Deactivate(windows.homeScreen);
      step(0.5);
      UIExtentions::Activate(windows.homeScreen);
      step(0.5);
      openBonus();
      const bool paid = claimable() && tapObject("btnClaim", windows.dailyBonusPopup);
      UIExtentions::Deactivate(windows.dailyBonusPopup);
      step(0.5);
      return paid;
    };
    ASSERT_TRUE(tryClaim());
    int paid = 0;
    for (double h : c.hours) {
      platform.advanceClock(h * 3600);
      paid += tryClaim() ? 1 : 0;
    }
    EXPECT_EQ(paid, c.paid);
  }
}

// A clock that was years ahead at a claim, then put right: the claim counts as made today,
// with a log line, and the next day opens a normal day later, not years later.
TEST_F(DailyBonusTest, AClaimMadeOnAClockYearsAheadCountsAsTodayOnceTheClockIsRight) {
  std::vector<std::string> lines;
  const int sink = Log::addSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  platform.setClockLocal(*parseIso("2029-06-01T09:00:00"));
  start();
  openBonus();
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  UIExtentions::Deactivate(windows.dailyBonusPopup);
  step(0.5);
  platform.setClockLocal(*parseIso("2026-06-01T09:00:00"));
  auto backHome = [&] {
    UIExtentions::Deactivate(windows.homeScreen);
    step(0.5);
    UIExtentions::Activate(windows.homeScreen);
    step(0.5);
  };
  backHome();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("counts as made today") != std::string::npos; }),
            1);
  openBonus();
  EXPECT_FALSE(claimable());  // claimed today
  UIExtentions::Deactivate(windows.dailyBonusPopup);
  platform.advanceClock(23 * 3600);
  backHome();
  EXPECT_EQ(store.getInt("DailyBonusDay", 1), 1);
  platform.advanceClock(2 * 3600);
  backHome();
  EXPECT_EQ(store.getInt("DailyBonusDay", 1), 2);
  openBonus();
  EXPECT_TRUE(claimable());
  Log::removeSink(sink);
}

// A game kept in the background for a day offers the new day when it comes back, without
// a relaunch, also on a bonus popup left open.
TEST_F(DailyBonusTest, ReturningFromTheBackgroundRollsTheDayOver) {
  start();
  openBonus();
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  ASSERT_FALSE(claimable());
  runtime.pause(true);
  platform.advanceClock(25 * 3600);
  runtime.pause(false);
  step(0.1);
  EXPECT_EQ(store.getInt("DailyBonusDay"), 2);
  EXPECT_TRUE(claimable());
  EXPECT_FLOAT_EQ(tile(2).today->alpha(), 1.f);
  EXPECT_FLOAT_EQ(tile(1).today->alpha(), 0.f);
  settle();
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  EXPECT_EQ(store.getInt("DailyBonusDayComplited"), 2);

  // The same with the popup closed and a grid game on screen.
  UIExtentions::Deactivate(windows.dailyBonusPopup);
  UIExtentions::Deactivate(windows.homeScreen);
  UIExtentions::Activate(windows.gameManagerScreen);
  step(1);
  runtime.pause(true);
  platform.advanceClock(25 * 3600);
  runtime.pause(false);
  step(0.1);
  EXPECT_EQ(store.getInt("DailyBonusDay"), 3);
}

// A claimed popup says when the next day comes, in whole minutes rounded up, and opens it
// when the time is up without being closed.
TEST_F(DailyBonusTest, AClaimedPopupCountsDownToTheNextDay) {
  start();
  openBonus();
  Label& next = *windows.dailyBonusPopup->find("NextBonus")->get<Label>();
  EXPECT_FALSE(next.object().activeSelf());  // a claim waits: nothing to count
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  EXPECT_TRUE(next.object().activeSelf());
  EXPECT_EQ(next.text, "NEXT BONUS IN 24 H 0 MIN");
  const struct {
    double at;  // seconds after the claim
    const char* shown;
  } times[] = {{30, "NEXT BONUS IN 24 H 0 MIN"},
               {5 * 3600 + 48 * 60 + 30, "NEXT BONUS IN 18 H 12 MIN"},
               {23 * 3600 + 30, "NEXT BONUS IN 1 H 0 MIN"},
               {23 * 3600 + 90, "NEXT BONUS IN 59 MIN"},
               {24 * 3600 - 30, "NEXT BONUS IN 1 MIN"}};
  double now = 0;
  for (const auto& t : times) {
    step(t.at - now, 15);
    now = t.at;
    EXPECT_EQ(next.text, t.shown) << t.at;
    EXPECT_FALSE(claimable());
  }
  step(45, 15);
  EXPECT_FALSE(next.object().activeSelf());
  EXPECT_EQ(store.getInt("DailyBonusDay"), 2);
  EXPECT_TRUE(claimable());
  EXPECT_FLOAT_EQ(tile(2).today->alpha(), 1.f);
}

// The home screen's bonus button wears a badge whenever a claim is due: on at a fresh
// start, off at the claim, on again when the next day comes with the home screen left
// open, and after a night in the background; nothing opens by itself.
TEST_F(DailyBonusTest, TheHomeButtonsBadgeShowsWhileAClaimIsDue) {
  start();
  step(0.5);
  SceneObject& badge = *windows.homeScreen->find("BonusBadge");
  EXPECT_TRUE(badge.activeSelf());
  openBonus();
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  EXPECT_FALSE(badge.activeSelf());
  UIExtentions::Deactivate(windows.dailyBonusPopup);
  step(23 * 3600, 60);
  EXPECT_FALSE(badge.activeSelf());
  step(3600 + 60, 60);
  EXPECT_TRUE(badge.activeSelf());
  EXPECT_FALSE(windows.dailyBonusPopup->activeSelf());

  openBonus();
  ASSERT_TRUE(tapObject("btnClaim", windows.dailyBonusPopup));
  UIExtentions::Deactivate(windows.dailyBonusPopup);
  step(0.5);
  EXPECT_FALSE(badge.activeSelf());
  runtime.pause(true);
  platform.advanceClock(25 * 3600);
  runtime.pause(false);
  step(0.1);
  EXPECT_TRUE(badge.activeSelf());
  EXPECT_FALSE(windows.dailyBonusPopup->activeSelf());
}

}  // namespace
}  // namespace mg
