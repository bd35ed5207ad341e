// Every paid thing, bought from its own button: with enough coins, and with too few coins
// and a rewarded video in the get-more-coins popup. Either way the coins, the thing and its
// statistics are one commit.
#include <set>
#include <string>

#include "CommitLog.h"
#include "EconomyFixture.h"
#include "economy/GetMoreCoins.h"
#include "grid/GridManager.h"
#include "grid/HintPopup.h"
#include "grid/HowToCard.h"
#include "services/AdManager.h"
#include "stats/Statistics.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"
#include "wordpuzzle/WordHintRecord.h"

namespace mg {
namespace {

struct Sold {
  const char* what;
  CoinUsePurpose purpose;
  SceneObject* Windows::*screen;
  const char* button;  // on the screen, opens the offer
  SceneObject* Windows::*offer;
  const char* gridCall;  // the grid hint's delayed call; none for the word hints
};

void PrintTo(const Sold& s, std::ostream* os) { *os << s.what; }

const Sold kSold[] = {
    {"Refrash", CoinUsePurpose::REFRASH_GAME, &Windows::gameManagerScreen, "btnRefrash", &Windows::refrashPopup, "LoadLevel"},
    {"Searsh", CoinUsePurpose::SEARCH_ITEM, &Windows::gameManagerScreen, "btnSearsh", &Windows::searchPopup, "OnSearchItem"},
    {"View", CoinUsePurpose::VIEW_ITEM, &Windows::gameManagerScreen, "btnView", &Windows::viewPopup, "OnViewItem"},
    {"Reveal", CoinUsePurpose::REVEAL_LETTER, &Windows::gameScreen, "btnRevealLetter", &Windows::revealLetterPopup, nullptr},
    {"Remove", CoinUsePurpose::REMOVE_LETTERS, &Windows::gameScreen, "btnRemoveExtraLetter", &Windows::removeLettersPopup, nullptr},
};

class PurchaseFixture : public EconomyFixture {
 protected:
  PurchaseFixture() : log(store) {
    runtime.setStore(&log);
    store.setInt("HelpShown", 1);
    for (int t = 0; t <= static_cast<int>(GridManager::Type::ST); ++t)
      store.setInt(HowToCard::seenKey(static_cast<GridManager::Type>(t)), 1);
  }

  // Starts the scene with the seller's screen open: a Numbers board or a word level.
  void openScreen(const Sold& s) {
    start();
    if (s.gridCall) GridManager::Instance().SetType(GridManager::Type::Numbers, GridManager::STType::None, 3, 1, 0);
    UIExtentions::Activate(windows.*s.screen);
    step(0.5);
  }
  void setCoins(int coins) {
    wallet().deductBalance(wallet().GetCoinBalance());
    wallet().AddCoinBalance(coins);
    spentBefore = Statistics::Instance().record().coinsSpent;
  }
  int spent() { return Statistics::Instance().record().coinsSpent - spentBefore; }
  // The seller's button, then YES on its offer.
  void tapBuy(const Sold& s) {
    ASSERT_TRUE(tapObject(s.button, windows.*s.screen));
    settle();
    ASSERT_TRUE((windows.*s.offer)->activeSelf());
    ASSERT_TRUE(tapObject("btnYes", windows.*s.offer));
    settle();
  }
  void watchVideo() {
    ASSERT_TRUE(windows.getMoreCoinsPopup->activeSelf());
    ASSERT_TRUE(tapObject("btnWatchVideo", windows.getMoreCoinsPopup));
    step(0.5);  // the development host pays 0.15 s after the tap; the popup closes in 0.3 s
  }
  // Hints counted for the seller's game: the Numbers board's or the word puzzle's.
  int hintsCounted(const Sold& s) {
    const StatsRecord r = Statistics::Instance().record();
    if (!s.gridCall) return r.wordHints;
    const auto it = r.kinds.find("Numbers");
    return it == r.kinds.end() ? 0 : it->second.hints;
  }
  // The word hint shows on the level: a revealed slot, or the tray's extra letters gone.
  bool wordHintShown(const Sold& s) {
    InputPanel& tray = *GamePlay::Instance().inputPanel;
    AnswerPanel& slots = *GamePlay::Instance().answerPanel;
    if (s.purpose == CoinUsePurpose::REVEAL_LETTER) return slots.GetAllEmptyChar().size() + 1 == slots.answerChars.size();
    int gone = 0;
    for (InputChar* b : tray.puzzleCharaterButtons) gone += b->isDeactivated() ? 1 : 0;
    return gone > 0;
  }

  CommitLog log;
  int spentBefore = 0;
};

// The table: each paid thing, bought directly or after a video.
class EveryPaidThing : public PurchaseFixture, public ::testing::WithParamInterface<std::tuple<Sold, bool>> {};

TEST_P(EveryPaidThing, ChargesDeliversAndCountsInOneCommit) {
  const auto& [s, throughVideo] = GetParam();
  openScreen(s);
  const int price = wallet().priceFor(s.purpose);
  setCoins(throughVideo ? price - 20 : price + 5);
  log.commits.clear();

  tapBuy(s);
  if (throughVideo) {
    EXPECT_EQ(wallet().GetCoinBalance(), price - 20);  // nothing taken yet
    EXPECT_EQ(hintsCounted(s), 0);
    watchVideo();
    if (!s.gridCall) {
      // The word offer comes back for the player to confirm.
      ASSERT_TRUE((windows.*s.offer)->activeSelf());
      ASSERT_TRUE(tapObject("btnYes", windows.*s.offer));
      settle();
    }
  }
  EXPECT_EQ(wallet().GetCoinBalance(), throughVideo ? 30 : 5);
  EXPECT_EQ(store.getInt("coinBalance", -1), wallet().GetCoinBalance());
  EXPECT_FALSE(windows.getMoreCoinsPopup->activeSelf());
  EXPECT_EQ(hintsCounted(s), 1);
  EXPECT_EQ(spent(), price);

  std::set<std::string> bought{"coinBalance", "statsTotals"};
  if (!s.gridCall) bought.insert(WordHintRecord::key("EN"));
  EXPECT_EQ(log.holding(bought).size(), 1u) << ::testing::PrintToString(log.commits);
  // A video's coins are credited on their own, before the purchase.
  EXPECT_EQ(log.holding({"coinBalance"}).size(), throughVideo ? 2u : 1u) << ::testing::PrintToString(log.commits);

  if (s.gridCall) {
    EXPECT_TRUE(GridManager::Instance().isCallPending(s.gridCall));
  } else {
    step(0.6);
    EXPECT_TRUE(wordHintShown(s));
  }
}

INSTANTIATE_TEST_SUITE_P(Sellers, EveryPaidThing, ::testing::Combine(::testing::ValuesIn(kSold), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).what) + (std::get<1>(info.param) ? "AfterAVideo" : "Directly");
                         });

const Sold& search() { return kSold[1]; }

TEST_F(PurchaseFixture, AVideoNotCompletedOrAClosedPopupBuysNothing) {
  openScreen(search());
  setCoins(60);
  tapBuy(search());
  ASSERT_TRUE(windows.getMoreCoinsPopup->activeSelf());
  AdManager::OnRewardedFinishedEvent.raise(false);
  step(0.5);
  EXPECT_EQ(wallet().GetCoinBalance(), 60);
  EXPECT_TRUE(windows.getMoreCoinsPopup->activeSelf());
  EXPECT_FALSE(GridManager::Instance().isCallPending("OnSearchItem"));

  // Closed without a video: what it held is dropped, a later video only pays its coins.
  ASSERT_TRUE(tapObject("btnClose", windows.getMoreCoinsPopup));
  step(0.5);
  ASSERT_FALSE(windows.getMoreCoinsPopup->activeSelf());
  AdManager::OnRewardedFinishedEvent.raise(true);
  step(0.5);
  EXPECT_EQ(wallet().GetCoinBalance(), 110);
  EXPECT_FALSE(GridManager::Instance().isCallPending("OnSearchItem"));
  EXPECT_EQ(hintsCounted(search()), 0);
  EXPECT_EQ(spent(), 0);
}

// The offer confirmed twice while the popup is open, and videos until the coins suffice:
// one hint, one price.
TEST_F(PurchaseFixture, TheDetourBuysOnceWhateverIsTappedOrWatched) {
  openScreen(search());
  setCoins(10);
  tapBuy(search());
  ASSERT_TRUE(windows.getMoreCoinsPopup->activeSelf());
  UIExtentions::Activate(windows.searchPopup);  // the same offer again, over the popup
  settle();
  windows.searchPopup->get<HintPopup>()->OnYesButtonPressed();
  settle();
  watchVideo();
  EXPECT_EQ(wallet().GetCoinBalance(), 60);  // still short: the popup waits
  EXPECT_TRUE(windows.getMoreCoinsPopup->activeSelf());
  EXPECT_FALSE(GridManager::Instance().isCallPending("OnSearchItem"));
  settle();
  watchVideo();
  EXPECT_EQ(wallet().GetCoinBalance(), 10);
  EXPECT_FALSE(windows.getMoreCoinsPopup->activeSelf());
  EXPECT_TRUE(GridManager::Instance().isCallPending("OnSearchItem"));
  AdManager::OnRewardedFinishedEvent.raise(true);  // another video, the popup closed
  step(0.3);
  EXPECT_EQ(wallet().GetCoinBalance(), 60);
  EXPECT_EQ(hintsCounted(search()), 1);
  EXPECT_EQ(spent(), 100);
}

}  // namespace
}  // namespace mg
