#include <vector>

#include "EconomyFixture.h"
#include "economy/CoinFormat.h"
#include "economy/GetMoreCoins.h"
#include "engine/ui/Label.h"
#include "grid/GridManager.h"
#include "services/AdManager.h"
#include "services/SimulatedAdNetwork.h"

namespace mg {
namespace {

class WalletTest : public EconomyFixture {
 protected:
  std::vector<int> events;
  EventLink link;
  // Call after start(), so that events holds only the balances raised by the test's own changes.
  void listen() {
    link = EventLink(CurrencyManager::OnCoinBalanceUpdated, [this](int b) { events.push_back(b); });
  }
};

TEST_F(WalletTest, NewPlayerHasTheStartingBalanceAndNoKeyUntilAChange) {
  start();
  EXPECT_EQ(wallet().GetCoinBalance(), 100);
  EXPECT_FALSE(store.hasKey("coinBalance"));
  wallet().AddCoinBalance(5);
  // 100 + 5: the default was only read until now, and the first change writes the whole balance.
  EXPECT_EQ(store.getInt("coinBalance"), 105);
}

TEST_F(WalletTest, DeductsOnlyWhatIsThereAndRaisesOnlyOnChange) {
  store.setInt("coinBalance", 50);
  start();
  listen();
  EXPECT_FALSE(wallet().deductBalance(51));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(wallet().deductBalance(50));
  EXPECT_EQ(events, std::vector<int>{0});
  // The default of -1 tells a stored zero from a missing key.
  EXPECT_EQ(store.getInt("coinBalance", -1), 0);
  // A plain "amount <= balance" test would accept -10 and turn the deduction into a gain of 10.
  EXPECT_FALSE(wallet().deductBalance(-10));
  EXPECT_EQ(wallet().GetCoinBalance(), 0);
}

TEST_F(WalletTest, DamagedBalancesStartFromZeroAndAdditionsNeverWrap) {
  store.setInt("coinBalance", -30);
  start();
  EXPECT_EQ(wallet().GetCoinBalance(), 0);
  wallet().AddCoinBalance(INT_MAX);
  // The sum stops at INT_MAX, since overflow of a signed int is undefined behaviour.
  wallet().AddCoinBalance(10);
  EXPECT_EQ(wallet().GetCoinBalance(), INT_MAX);
  // A negative addition is ignored; coins leave the wallet through deductBalance only in these
  // tests.
  wallet().AddCoinBalance(-5);
  EXPECT_EQ(wallet().GetCoinBalance(), INT_MAX);
}

TEST_F(WalletTest, VideoPaysOnlyWhileTheWalletIsSwitchedOn) {
  start();
  AdManager::OnRewardedFinishedEvent.raise(true);
  EXPECT_EQ(wallet().GetCoinBalance(), 150);
  AdManager::OnRewardedFinishedEvent.raise(false);
  EXPECT_EQ(wallet().GetCoinBalance(), 150);
  // Switching the object off stops the 50-coin payout, but direct calls on the wallet still work.
  wallet().object().setActive(false);
  AdManager::OnRewardedFinishedEvent.raise(true);
  EXPECT_EQ(wallet().GetCoinBalance(), 150);
  EXPECT_TRUE(wallet().deductBalance(20));  // still answers while off
  EXPECT_EQ(wallet().GetCoinBalance(), 130);
}

TEST_F(WalletTest, NoPayoutThroughTheWalletWhileTheDailyBonusIsOpen) {
  start();
  open(windows.dailyBonusPopup);
  AdManager::OnRewardedFinishedEvent.raise(true);  // someone else's video
  // A wallet payout on top of the doubled bonus would make this 200 instead of 150.
  EXPECT_EQ(store.getInt("coinBalance", 100), 100 + 2 * 25);  // only the doubled day 1
  UIExtentions::Deactivate(windows.dailyBonusPopup);
  step(0.5);
  // The wallet has to be on again once the popup has closed, or later videos would pay nothing.
  EXPECT_TRUE(wallet().object().activeSelf());
}

// A completed video with the get-more-coins popup holding a purchase: the wallet pays
// first, then the purchase resumes if the balance now covers its price.
struct HeldCase {
  CoinUsePurpose purpose;
  int before, after;
  bool offersAgain;  // the seller asks the player again instead of buying at once
  bool resumes;
};

class GetMoreCoinsHoldTest : public EconomyFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(GetMoreCoinsHoldTest, ResumesThePurchaseOnceAVideoPaysEnough) {
  const HeldCase& c = GetParam();
  store.setInt("coinBalance", c.before);
  start();
  open(windows.getMoreCoinsPopup);
  auto* popup = windows.getMoreCoinsPopup->get<GetMoreCoins>();
  int given = 0, recorded = 0, offered = 0;
  Purchase what{.purpose = c.purpose, .give = [&] { ++given; }, .record = [&] { ++recorded; }};
  if (c.offersAgain) what.offerAgain = [&] { ++offered; };
  popup->hold(std::move(what));
  EXPECT_EQ(popup->purpose, c.purpose);
  AdManager::OnRewardedFinishedEvent.raise(true);
  EXPECT_EQ(wallet().GetCoinBalance(), c.after);
  const int bought = c.resumes && !c.offersAgain ? 1 : 0;
  EXPECT_EQ(given, bought);
  EXPECT_EQ(recorded, bought);
  EXPECT_EQ(offered, c.resumes && c.offersAgain ? 1 : 0);
  step(0.5);
  EXPECT_EQ(windows.getMoreCoinsPopup->activeSelf(), !c.resumes);
  EXPECT_EQ(popup->holds(), !c.resumes);
}

INSTANTIATE_TEST_SUITE_P(Purposes, GetMoreCoinsHoldTest,
                         ::testing::Values(HeldCase{CoinUsePurpose::SEARCH_ITEM, 60, 10, false, true},
                                           HeldCase{CoinUsePurpose::SEARCH_ITEM, 20, 70, false, false},
                                           HeldCase{CoinUsePurpose::VIEW_ITEM, 100, 0, false, true},
                                           HeldCase{CoinUsePurpose::REFRASH_GAME, 149, 199, false, false},
                                           HeldCase{CoinUsePurpose::REFRASH_GAME, 150, 0, false, true},
                                           // Word hints: the offer comes back and takes the price there.
                                           HeldCase{CoinUsePurpose::REVEAL_LETTER, 0, 50, true, true},
                                           HeldCase{CoinUsePurpose::REMOVE_LETTERS, 0, 50, true, false}));

// A purpose set without a purchase (as an older opener did) buys nothing: the video pays.
TEST_F(WalletTest, APurposeAloneOnlyPaysTheVideo) {
  store.setInt("coinBalance", 500);
  start();
  open(windows.getMoreCoinsPopup);
  windows.getMoreCoinsPopup->get<GetMoreCoins>()->SetCoinUsePurpose(CoinUsePurpose::SEARCH_ITEM);
  AdManager::OnRewardedFinishedEvent.raise(true);
  step(0.5);
  EXPECT_EQ(wallet().GetCoinBalance(), 550);
  EXPECT_TRUE(windows.getMoreCoinsPopup->activeSelf());
  EXPECT_FALSE(GridManager::Instance().isCallPending("OnSearchItem"));
}

TEST_F(WalletTest, AnUnfinishedVideoLeavesThePopupAsItWas) {
  store.setInt("coinBalance", 60);
  start();
  open(windows.getMoreCoinsPopup);
  auto* popup = windows.getMoreCoinsPopup->get<GetMoreCoins>();
  popup->purpose = CoinUsePurpose::SEARCH_ITEM;
  AdManager::OnRewardedFinishedEvent.raise(false);
  step(0.5);
  EXPECT_EQ(wallet().GetCoinBalance(), 60);
  EXPECT_TRUE(windows.getMoreCoinsPopup->activeSelf());
  UIExtentions::Deactivate(windows.getMoreCoinsPopup);
  step(0.5);
  // Closing forgets the purpose, so a later video cannot buy a hint left over from this opening.
  EXPECT_EQ(popup->purpose, CoinUsePurpose::NOT_SPECIFIED);
}

// A word hint bought through a video: when the video pays, the offer comes back for the
// player to confirm, with the development host's reward (0.15 s after the tap, inside the
// touch gate) as with a simulated network's (seconds later).
class WordHintVideoTest : public WalletTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WordHintVideoTest, TheOfferComesBackWhenTheVideoPays) {
  const bool simulatedAds = GetParam();
  SimulatedAdNetwork simulated(runtime);
  simulated.rewardedNoFillOneIn = 0;
  if (simulatedAds) AdNetwork::setCurrent(&simulated);
  store.setInt("HelpShown", 1);
  const struct {
    const char* button;
    SceneObject* Windows::*offer;
    int coins;  // one video short of the price
  } cases[] = {
      {"btnRevealLetter", &Windows::revealLetterPopup, 0},
      {"btnRemoveExtraLetter", &Windows::removeLettersPopup, 50},
  };
  start();
  UIExtentions::Activate(windows.gameScreen);
  step(0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    wallet().deductBalance(wallet().GetCoinBalance());
    wallet().AddCoinBalance(c.coins);
    ASSERT_TRUE(tapObject(c.button, windows.gameScreen));
    settle();
    ASSERT_TRUE((windows.*c.offer)->activeSelf());
    ASSERT_TRUE(tapObject("btnYes", windows.*c.offer));  // too few coins: the video popup
    settle();
    ASSERT_TRUE(windows.getMoreCoinsPopup->activeSelf());
    ASSERT_TRUE(tapObject("btnWatchVideo", windows.getMoreCoinsPopup));
    step(simulatedAds ? simulated.rewardedSeconds + 0.3 : 0.2);
    if (SceneObject* ad = simulated.adWindow()) {
      settle();
      tapObject("btnCloseAd", ad);
    }
    step(0.5);
    EXPECT_EQ(wallet().GetCoinBalance(), c.coins + 50);
    EXPECT_FALSE(windows.getMoreCoinsPopup->activeSelf());
    EXPECT_TRUE((windows.*c.offer)->activeSelf());
    UIExtentions::Deactivate(windows.*c.offer);
    settle();
  }
}

INSTANTIATE_TEST_SUITE_P(AdNetworks, WordHintVideoTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Simulated" : "Development"; });

class CoinCounterTest : public EconomyFixture {
 protected:
  Label& counterText() { return *windows.getMoreCoinsPopup->find("txtCoinBalance")->get<Label>(); }
  // The counter's text now and after each following frame, until it rests on `target`.
  std::vector<std::string> countTo(const std::string& target) {
    std::vector<std::string> seen{counterText().text};
    // The limit of 120 frames ends the loop if the counter never reaches the target; the caller's
    // checks then fail.
    for (int i = 0; i < 120 && seen.back() != target; ++i) {
      runtime.step(kFrame);
      seen.push_back(counterText().text);
    }
    return seen;
  }
};

TEST_F(CoinCounterTest, ARiseOfFiftyOrMoreCountsOverFortyNineFrames) {
  store.setInt("coinBalance", 1200);
  start();
  open(windows.getMoreCoinsPopup);
  step(0.2);
  ASSERT_EQ(counterText().text, "1,200");
  wallet().AddCoinBalance(100);
  const auto seen = countTo("1,300");
  ASSERT_EQ(seen.size(), 50u);  // shown at once, then 49 frames
  // The step is 100 / 50 = 2, so the texts run from 1,202 to 1,298 before the last frame shows
  // 1,300.
  for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], CoinFormat().format(1202 + 2 * static_cast<int>(i)));
  EXPECT_EQ(seen.back(), "1,300");
  EXPECT_TRUE(windows.getMoreCoinsPopup->find("CoinParticle")->activeSelf());
}

TEST_F(CoinCounterTest, SmallRisesCountByOneAndDecreasesShowAtOnce) {
  store.setInt("coinBalance", 10);
  start();
  open(windows.getMoreCoinsPopup);
  step(0.2);
  wallet().AddCoinBalance(30);
  const auto seen = countTo("40");
  // 30 / 50 rounds down to 0, so the step is raised to 1; after nine such steps the counter jumps
  // from 19 to the target.
  const std::vector<std::string> expected{"11", "12", "13", "14", "15", "16", "17", "18", "19", "40"};
  EXPECT_EQ(seen, expected);
  ASSERT_TRUE(wallet().deductBalance(40));
  EXPECT_EQ(counterText().text, "0");
}

// However the changes overlap, the counter comes to rest on the balance: a video that pays
// 50 and a hint that takes 100 at once (the get-more-coins flow) must not end on 110.
TEST_F(CoinCounterTest, ComesToRestOnTheBalanceHoweverCountUpsOverlap) {
  struct Change {
    int frame;  // frames after the previous change
    int amount; // added when positive, deducted when negative
  };
  const struct {
    const char* what;
    int start;
    std::vector<Change> changes;
  } cases[] = {
      {"video pays, hint takes at once", 60, {{0, 50}, {0, -100}}},
      {"hint taken during the count-up", 60, {{0, 50}, {10, -100}}},
      {"a second rise during the first", 1200, {{0, 100}, {20, 100}}},
      {"a small rise during a large one", 1200, {{0, 300}, {5, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt("coinBalance", c.start);
    if (!runtime.loaded()) start();
    UIExtentions::Deactivate(windows.getMoreCoinsPopup);
    step(0.5);
    // The wallet loaded its balance at creation; bring it to the case's start.
    const int now = wallet().GetCoinBalance();
    if (now > c.start) wallet().deductBalance(now - c.start);
    if (now < c.start) wallet().AddCoinBalance(c.start - now);
    open(windows.getMoreCoinsPopup);
    step(0.2);
    ASSERT_EQ(counterText().text, CoinFormat().format(c.start));
    for (const Change& change : c.changes) {
      frames(change.frame);
      if (change.amount >= 0)
        wallet().AddCoinBalance(change.amount);
      else
        ASSERT_TRUE(wallet().deductBalance(-change.amount));
    }
    frames(120);
    EXPECT_EQ(counterText().text, CoinFormat().format(wallet().GetCoinBalance()));
  }
}

TEST_F(CoinCounterTest, CountsFromZeroWhenTheShownTextIsUnreadable) {
  store.setInt("coinBalance", 1000);
  start();
  open(windows.getMoreCoinsPopup);
  step(0.2);
  counterText().text = "???";
  // Adding zero still refreshes the counter, and 1,000 / 50 gives a first step of 20.
  wallet().AddCoinBalance(0);  // a rise to 1,000 from an unreadable 0
  EXPECT_EQ(counterText().text, "20");
}

}  // namespace
}  // namespace mg
