// Hints and their prices, the level picker, the error popup and level completion.
#include <map>

#include "economy/CurrencyManager.h"
#include "economy/GetMoreCoins.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "grid/LevelComplete.h"
#include "grid/LevelUI.h"
#include "localization/LocalizationManager.h"
#include "scene/designer/EconomyValues.h"
#include "shell/UIController.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

class GridPopups : public GridFixture {
 protected:
  // A Squares board after its flash, with three wrong taps: the error limit reached.
  void reachTheErrorLimit() {
    open(Type::Squares);
    step(5);
    std::vector<GridItem*> blanks;
    for (GridItem* c : cells())
      if (c->value == 0) blanks.push_back(c);
    ASSERT_GE(blanks.size(), 3u);
    for (int i = 0; i < 3; ++i) tapCell(blanks[static_cast<size_t>(i)]);
  }
};

TEST_F(GridPopups, HintsChargeTheirPriceOrOpenGetMoreCoins) {
  struct Case {
    const char* button;
    const char* popup;
    int balance, after;
    CoinUsePurpose purpose;  // NOT_SPECIFIED when bought
  } cases[] = {
      {"btnSearsh", "SearchPopup", 100, 0, CoinUsePurpose::NOT_SPECIFIED},
      {"btnView", "ViewPopup", 149, 149, CoinUsePurpose::VIEW_ITEM},
      {"btnRefrash", "RefrashPopup", 250, 50, CoinUsePurpose::NOT_SPECIFIED},
  };
  open(Type::Squares);
  step(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto& wallet = CurrencyManager::Instance();
    wallet.deductBalance(wallet.GetCoinBalance());
    wallet.AddCoinBalance(c.balance);
    ASSERT_TRUE(tapObject(c.button));
    step(0.3);
    ASSERT_TRUE(isOn(runtime.findObject(c.popup)));
    ASSERT_TRUE(tapObject("btnYes", runtime.findObject(c.popup)));
    step(0.4);
    EXPECT_EQ(wallet.GetCoinBalance(), c.after);
    EXPECT_FALSE(isOn(runtime.findObject(c.popup)));
    const bool offered = isOn(windows.getMoreCoinsPopup);
    EXPECT_EQ(offered, c.purpose != CoinUsePurpose::NOT_SPECIFIED);
    if (offered) {
      EXPECT_EQ(windows.getMoreCoinsPopup->get<GetMoreCoins>()->purpose, c.purpose);
      windows.getMoreCoinsPopup->setActive(false);
    }
  }
}

// The offers name the wallet's price, which comes from the designer values: in every
// language, after a language change while open, and after the price changed.
TEST_F(GridPopups, HintOffersStateTheWalletsPrice) {
  struct Case {
    const char* popup;
    const char* tag;
    int CurrencyManager::*price;
    int designed;
  } cases[] = {
      {"RefrashPopup", "txtRefrashMessage", &CurrencyManager::refrashGameCoinPrice,
       designer::economy::refrashGameCoinPrice},
      {"SearchPopup", "txtSearchMessage", &CurrencyManager::searchItemCoinPrice, designer::economy::searchItemCoinPrice},
      {"ViewPopup", "txtViewMessage", &CurrencyManager::viewItemCoinPrice, designer::economy::viewItemCoinPrice},
  };
  auto& wallet = CurrencyManager::Instance();
  auto& strings = LocalizationManager::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    SceneObject* popup = runtime.findObject(c.popup);
    ASSERT_NE(popup, nullptr);
    const Label* message = popup->find("Message")->get<Label>();
    EXPECT_EQ(wallet.*c.price, c.designed);
    for (const char* lang : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
      SCOPED_TRACE(lang);
      strings.SetLanguage(lang);
      const std::string raw = strings.GetLocalizedTextForTag(c.tag).value_or("");
      EXPECT_NE(raw.find("{0}"), std::string::npos) << raw;
      EXPECT_EQ(raw.find(std::to_string(c.designed)), std::string::npos) << "a price written into the text: " << raw;
      UIExtentions::Activate(popup);
      frames(1);
      EXPECT_NE(message->text.find(std::to_string(c.designed)), std::string::npos) << message->text;
      EXPECT_EQ(message->text.find("{0}"), std::string::npos) << message->text;
      popup->setActive(false);
    }
    // A language change while the offer is open refills it with the price.
    strings.SetLanguage("EN");
    UIExtentions::Activate(popup);
    frames(1);
    const std::string english = message->text;
    strings.SetLanguage("DE");
    EXPECT_NE(message->text, english);
    EXPECT_NE(message->text.find(std::to_string(c.designed)), std::string::npos) << message->text;
    popup->setActive(false);
    // A new price shows the next time the offer opens.
    wallet.*c.price = 777;
    UIExtentions::Activate(popup);
    frames(1);
    EXPECT_NE(message->text.find("777"), std::string::npos) << message->text;
    EXPECT_EQ(message->text.find(std::to_string(c.designed)), std::string::npos) << message->text;
    popup->setActive(false);
  }
}

TEST_F(GridPopups, SearchFindsATargetOneSecondAfterPaying) {
  open(Type::Squares);
  step(5);
  gm().SearchItem();
  step(0.98);
  int found = 0;
  for (GridItem* c : cells()) found += c->IsSuccess ? 1 : 0;
  EXPECT_EQ(found, 0);
  step(0.05);
  for (GridItem* c : cells()) found += c->IsSuccess ? 1 : 0;
  EXPECT_EQ(found, 1);
  EXPECT_EQ(gm().countCur, 1);
}

TEST_F(GridPopups, SearchInSequenceTapsTheExpectedCellAndRefundsWhenIdle) {
  open(Type::Sequence);
  waitTappable(cells());
  gm().OnSearchItem();
  EXPECT_TRUE(cellWith(0)->IsSuccess);
  EXPECT_EQ(gm().error, 0);
  // Fifteen has nothing to search: the price comes back.
  const int before = CurrencyManager::Instance().GetCoinBalance();
  gm().type = Type::Fifteen;
  gm().OnSearchItem();
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), before + CurrencyManager::Instance().searchItemCoinPrice);
}

TEST_F(GridPopups, PickerLocksLevelsAboveTheProgressAndUnlocksOneByVideo) {
  store.setInt("Squares", 2);
  open(Type::Squares);
  ASSERT_TRUE(tapObject("btnSelectLevel"));
  step(0.3);
  ASSERT_TRUE(isOn(windows.selectLevelPopup));
  for (int k = 0; k < 11; ++k) {
    SceneObject* entry = windows.selectLevelPopup->find("level-" + std::to_string(k));
    ASSERT_NE(entry, nullptr) << k;
    auto* ui = entry->get<LevelUI>();
    EXPECT_EQ(ui->isLocked, k > 2) << k;
    // A locked entry's face is dimmed; its caption and signs are not.
    EXPECT_FLOAT_EQ(entry->get<Picture>()->alpha(), k > 2 ? 0.5f : 1.0f) << k;
    EXPECT_FLOAT_EQ(entry->get<AlphaGroup>()->alpha, 1.0f);
    EXPECT_EQ(ui->imgLock->activeSelf(), k > 2);
    EXPECT_EQ(ui->imgSign->activeSelf(), k < 2) << k;  // won
    EXPECT_EQ(ui->imgNext->activeSelf(), k == 2) << k;  // to win next
  }
  EXPECT_FALSE(CurrencyManager::Instance().object().activeSelf());  // no coins for this video
  const int coinsBefore = CurrencyManager::Instance().GetCoinBalance();
  windows.selectLevelPopup->find("level-7")->get<LevelUI>()->onClick();
  step(0.4);  // the development host's video reports after 0.15 s
  EXPECT_EQ(gm().curKey, 7);
  EXPECT_EQ(gm().SizeTxt(), "6x7");
  EXPECT_EQ(store.getInt("Squares", -1), 2);
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), coinsBefore);
}

TEST_F(GridPopups, ErrorLimitOpensThePopupAndAVideoResetsTheErrors) {
  reachTheErrorLimit();
  EXPECT_EQ(gm().uiError->text, "MISTAKES 3/3");
  step(0.98);
  EXPECT_FALSE(isOn(windows.errorPopup));
  step(0.05);
  ASSERT_TRUE(isOn(windows.errorPopup));
  ASSERT_TRUE(tapObject("btnWatchVideo", windows.errorPopup));
  step(0.5);
  EXPECT_EQ(gm().error, 0);
  EXPECT_EQ(gm().uiError->text, "MISTAKES 0/3");
  step(0.3);  // the popup closes itself, and the wallet pays for videos again
  EXPECT_FALSE(isOn(windows.errorPopup));
  EXPECT_TRUE(CurrencyManager::Instance().object().activeSelf());
}

// The ladder's advance and the 10 coins are stored together as the screen opens, so
// closing the game on it keeps both; the counter is told of the coins at 1.3 s.
TEST_F(GridPopups, LevelCompleteStoresTenCoinsWithTheLadderAndCountsThemAtOnePointThree) {
  store.setInt("reviewShow", 1);
  store.setInt("Squares", 3);
  open(Type::Squares);
  const int coins = CurrencyManager::Instance().GetCoinBalance();
  std::vector<int> announced;
  EventLink counter(CurrencyManager::OnCoinBalanceUpdated, [&](int balance) { announced.push_back(balance); });
  UIController::Instance().OnGridLevelCompleted();
  const double opened = runtime.time();
  EXPECT_EQ(store.getInt("Squares", -1), 4);
  EXPECT_EQ(store.getInt("coinBalance", -1), coins + 10);
  auto* done = windows.levelCompleteScreen->get<LevelComplete>();
  step(opened + 1.28 - runtime.time());
  EXPECT_TRUE(announced.empty());
  step(opened + 1.32 - runtime.time());
  EXPECT_EQ(announced, std::vector<int>{coins + 10});
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), coins + 10);
  EXPECT_EQ(done->txtLevelProgress->text, "36%");  // (1 / 11) × 4
  step(3);
  EXPECT_GE(done->imgProgressCircle->fillAmount, LevelComplete::progressShare(4, 11));
  EXPECT_LT(done->imgProgressCircle->fillAmount, LevelComplete::progressShare(4, 11) + 0.003f);
  // No interstitial on this host: Continue builds the next level and closes at once.
  ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
  EXPECT_EQ(gm().curKey, 4);
  step(0.5);
  EXPECT_FALSE(isOn(windows.levelCompleteScreen));
}

// The reward is seen paid: "+10 COINS" from the opening, then at 1.3 s four coins leave
// it 0.08 s apart and each reaches the coin counter 0.5 s after it left; the percentage
// stands beside the circle with what it measures.
TEST_F(GridPopups, LevelCompleteFliesItsCoinsToTheCounterAndSaysWhatThePercentageIs) {
  store.setInt("reviewShow", 1);
  store.setInt("Squares", 3);
  open(Type::Squares);
  UIController::Instance().OnGridLevelCompleted();
  const double opened = runtime.time();
  auto* done = windows.levelCompleteScreen->get<LevelComplete>();
  EXPECT_EQ(done->txtReward->text, "+10 COINS");
  auto live = [&] {
    std::vector<SceneObject*> out;
    for (size_t i = 0; i < done->coinFlights->childCount(); ++i)
      if (!done->coinFlights->child(i).destroyed()) out.push_back(&done->coinFlights->child(i));
    return out;
  };
  auto centre = [](const SceneObject* o) { return o->get<Box>()->worldRect().centre(); };
  step(opened + 1.28 - runtime.time());
  EXPECT_TRUE(live().empty());
  EXPECT_EQ(done->txtLevelProgress->text, "36%");
  EXPECT_EQ(done->txtProgressCaption->text, "OF THE LEVELS OPEN");
  const Rect ring = windows.levelCompleteScreen->find("ProgressRing")->get<Box>()->worldRect();
  const Rect number = done->txtLevelProgress->object().get<Box>()->worldRect();
  EXPECT_GE(number.x, ring.x + ring.w) << "the number sits on the circle";
  step(opened + 1.32 - runtime.time());
  ASSERT_EQ(live().size(), static_cast<size_t>(LevelComplete::kCoinFlights));
  const Vec2 from = centre(&done->txtReward->object());
  const Rect counter = done->coinCounter->get<Box>()->worldRect();
  for (size_t i = 1; i < live().size(); ++i) EXPECT_NEAR(centre(live()[i]).x, from.x, 1) << i;  // waiting their turn
  step(opened + 1.55 - runtime.time());  // coin 0 halfway, coin 3 not yet gone
  const Vec2 half = centre(live()[0]);
  EXPECT_LT(half.x, from.x - 20);
  EXPECT_GT(half.y, from.y + 20);
  EXPECT_NEAR(centre(live()[3]).x, from.x, 1);
  step(opened + 1.78 - runtime.time());
  EXPECT_EQ(live().size(), 4u);
  EXPECT_TRUE(counter.contains(centre(live()[0])));
  step(opened + 1.82 - runtime.time());
  EXPECT_EQ(live().size(), 3u);  // the first has landed
  step(opened + 2.02 - runtime.time());
  EXPECT_EQ(live().size(), 1u);
  step(opened + 2.06 - runtime.time());
  EXPECT_TRUE(live().empty());
}

TEST_F(GridPopups, ProgressShareIsThirtyTwoBitAndTruncated) {
  EXPECT_EQ(LevelComplete::percentText(LevelComplete::progressShare(4, 10)), "40%");
  EXPECT_EQ(LevelComplete::percentText(LevelComplete::progressShare(2, 3)), "66%");
  EXPECT_FLOAT_EQ(LevelComplete::progressShare(2, 3), 0.6666667f);
}

TEST_F(GridPopups, FirstContinueAsksForTheReview) {
  open(Type::Squares);
  UIController::Instance().OnGridLevelCompleted();
  step(2);
  ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
  EXPECT_EQ(store.getInt("reviewShow", 0), 1);
  EXPECT_EQ(gm().curKey, 1);
}

TEST_F(GridPopups, AWordWinMovesNoGridLadder) {
  store.setInt("Squares", 3);
  open(Type::Squares);
  UIController::Instance().OnLevelCompleted();  // a solved word level
  step(2);
  EXPECT_FALSE(windows.levelCompleteScreen->get<LevelComplete>()->forGrid());
  EXPECT_EQ(windows.levelCompleteScreen->get<LevelComplete>()->txtProgressCaption->text, "OF THE EPISODE DONE");
  EXPECT_EQ(store.getInt("Squares", -1), 3);
}


// Leaving the grid screen: the error popup due a second after the third error does not
// open over the home screen, and popups still open go with the screen.
TEST_F(GridPopups, LeavingTakesTheScreensPopupsAlong) {
  reachTheErrorLimit();
  ASSERT_TRUE(tapObject("btnBack"));
  step(1.5);
  EXPECT_TRUE(isOn(windows.homeScreen));
  EXPECT_FALSE(isOn(windows.errorPopup));

  // A hint offer beneath the error popup closes when the error popup sends the player home.
  open(Type::Squares);
  step(5);
  ASSERT_TRUE(tapObject("btnRefrash"));
  step(0.3);
  ASSERT_TRUE(isOn(windows.refrashPopup));
  gm().error = gm().errorMax;
  gm().OnError();
  step(0.3);
  ASSERT_TRUE(tapObject("btnClose", windows.errorPopup));
  step(1);
  EXPECT_TRUE(isOn(windows.homeScreen));
  EXPECT_FALSE(isOn(windows.refrashPopup));
  EXPECT_FALSE(isOn(windows.errorPopup));
}

// A replayed older level opens the picker when won; closing it deals that level again.
TEST_F(GridPopups, ClosingThePickerOverAWonBoardDealsItAgain) {
  store.setInt("ST-Numberal", 2);
  open(Type::ST, STType::Numberal, 0);
  playSchulte();
  step(0.3);
  ASSERT_TRUE(isOn(windows.selectLevelPopup));
  EXPECT_FALSE(isOn(windows.levelCompleteScreen));
  ASSERT_TRUE(tapObject("btnClose", windows.selectLevelPopup));
  step(0.6);
  EXPECT_FALSE(isOn(windows.selectLevelPopup));
  EXPECT_EQ(gm().curKey, 0);
  ASSERT_EQ(cells().size(), 9u);
  for (GridItem* c : cells()) EXPECT_FALSE(c->IsSuccess);
  EXPECT_EQ(gm().step, 0);
}


using GridPairs = GridFixture;

// A card tapped twice while it turns (the player and the search hint together) is judged
// once: the pair counts once and the next pair is not spoilt by a found card.
TEST_F(GridPairs, ACardTappedTwiceWhileTurningPairsOnce) {
  open(Type::FindPair);
  std::map<int, std::vector<GridItem*>> pairs;
  for (GridItem* c : cells()) pairs[c->value].push_back(c);
  auto first = pairs.begin(), second = std::next(first);
  tapCell(first->second[0]);
  step(1.05);
  tapCell(first->second[1]);
  tapCell(first->second[1]);
  step(1.05);
  EXPECT_TRUE(first->second[0]->IsSuccess && first->second[1]->IsSuccess);
  EXPECT_FALSE(gm().PrevSelected);
  EXPECT_EQ(gm().countCur, 1);
  tapCell(second->second[0]);
  tapCell(second->second[1]);
  step(1.05);
  EXPECT_EQ(gm().countCur, 2);
  EXPECT_EQ(gm().error, 0);
  EXPECT_TRUE(first->second[1]->IsSuccess);
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// A second tap on a closing window's button, after the touch gate has opened again but
// before the window is gone, does nothing: a hint is charged once per opening and
// Continue goes on to the next level once.
TEST_F(GridPopups, AClosingWindowTakesNoTaps) {
  struct Case {
    const char* button;
    const char* popup;
    int charged;
  } cases[] = {
      {"btnRefrash", "RefrashPopup", 200},
      {"btnView", "ViewPopup", 150},
  };
  open(Type::Squares);
  step(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    auto& wallet = CurrencyManager::Instance();
    wallet.AddCoinBalance(1000 - wallet.GetCoinBalance());
    ASSERT_TRUE(tapObject(c.button));
    step(0.3);
    SceneObject* popup = runtime.findObject(c.popup);
    ASSERT_TRUE(tapObject("btnYes", popup));
    step(0.27 - kFrame);
    EXPECT_TRUE(isOn(popup));  // still closing
    tapObject("btnYes", popup);
    step(0.5);
    EXPECT_EQ(wallet.GetCoinBalance(), 1000 - c.charged);
    EXPECT_FALSE(isOn(popup));
    step(2);
  }

  store.setInt("reviewShow", 1);
  store.setInt("Squares", 2);
  windows.gameManagerScreen->setActive(false);
  open(Type::Squares, STType::None, 2);
  UIController::Instance().OnGridLevelCompleted();
  step(2);
  ASSERT_TRUE(tapObject("btnContinue", windows.levelCompleteScreen));
  step(0.27 - kFrame);
  tapObject("btnContinue", windows.levelCompleteScreen);
  step(1);
  EXPECT_TRUE(isOn(windows.gameManagerScreen));  // a second Continue would have left it
  EXPECT_EQ(gm().curKey, 3);
}

// The level picker opened from the error popup: the wallet stays off while the picker is
// open, although the error popup closed after it opened; on again when both are gone.
TEST_F(GridPopups, TheWalletFollowsTheWindowsOpenInAnyCloseOrder) {
  reachTheErrorLimit();
  step(1.1);
  ASSERT_TRUE(isOn(windows.errorPopup));
  ASSERT_TRUE(tapObject("btnYes", windows.errorPopup));
  step(1);
  ASSERT_TRUE(isOn(windows.selectLevelPopup));
  ASSERT_FALSE(isOn(windows.errorPopup));
  EXPECT_FALSE(CurrencyManager::Instance().object().activeSelf());
  UIExtentions::Deactivate(windows.selectLevelPopup);
  step(1);
  EXPECT_TRUE(CurrencyManager::Instance().object().activeSelf());
}

}  // namespace
}  // namespace mg
