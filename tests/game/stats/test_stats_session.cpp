// The statistics after a scripted session through the real game: what was played is what
// is counted, and the window shows it.
#include "economy/CurrencyManager.h"
#include "grid/GridItem.h"
#include "grid/GridManager.h"
#include "stats/Statistics.h"
#include "tests/game/wordpuzzle/WordFixture.h"

namespace mg {
namespace {

class StatsSession : public WordFixture {
 protected:
  using Type = GridManager::Type;
  GridManager& gm() { return *windows.gameManagerScreen->get<GridManager>(); }
  void openGrid(Type type, GridManager::STType st = GridManager::STType::None) {
    UIExtentions::Deactivate(windows.levelCompleteScreen);
    UIExtentions::Deactivate(windows.gameScreen);
    UIExtentions::Deactivate(windows.gameManagerScreen);
    step(1);
    gm().SetType(type, st, 3, 1, 0);
    UIExtentions::Activate(windows.gameManagerScreen);
    step(0.25);
  }
  GridItem* cellWith(int value) {
    for (GridItem* c : gm().cells())
      if (c->value == value) return c;
    return nullptr;
  }
  void waitTappable() {
    for (int i = 0; i < 600; ++i) {
      bool all = true;
      for (GridItem* c : gm().cells()) all = all && c->isInteractable();
      if (all) return;
      frames(1);
    }
    FAIL() << "the board did not become tappable";
  }
  std::string shown(const char* row, const char* cell) {
    SceneObject* r = windows.statisticsScreen->find(row);
    return r && r->find(cell) ? r->find(cell)->get<Label>()->text : "?";
  }
  std::string figure(const char* name) { return windows.statisticsScreen->find(name)->find("Value")->get<Label>()->text; }
};

TEST_F(StatsSession, AMixedSessionIsCountedAsPlayed) {
  for (const char* kind : {"ST", "Squares"}) store.setInt(std::string("HowToSeen-") + kind, 1);  // played before
  startPlayer(true);
  auto& wallet = CurrencyManager::Instance();
  const int startCoins = wallet.GetCoinBalance();

  // The statistics window before anything was played: dashes for what has no measure yet,
  // and the friendly note.
  ASSERT_TRUE(tapObject("btnStatistics", windows.homeScreen));
  step(0.5);
  ASSERT_TRUE(windows.statisticsScreen->activeInHierarchy());
  EXPECT_TRUE(windows.statisticsScreen->find("EmptyNote")->activeInHierarchy());
  for (const char* column : {"Won", "Best", "ErrorsPerWin", "Hints"}) EXPECT_EQ(shown("row-ST", column), "–") << column;
  EXPECT_EQ(windows.statisticsScreen->find("FifteenMoves")->get<Label>()->text, "FIFTEEN, FEWEST MOVES: –");
  EXPECT_EQ(figure("CurrentStreak"), "0");
  ASSERT_TRUE(tapObject("btnClose", windows.statisticsScreen));
  step(0.5);
  EXPECT_FALSE(windows.statisticsScreen->activeInHierarchy());

  // A word level.
  openPlay();
  tapLetters(firstAnswer());
  step(3);  // level completion pays its reward

  // A Schulte table, played in order without an error.
  openGrid(Type::ST, GridManager::STType::Numberal);
  waitTappable();
  for (int v : std::vector<int32_t>(gm().number)) {
    GridItem* c = cellWith(v);
    ASSERT_NE(c, nullptr);
    tap(c->object());
    step(1.15);
  }
  step(3);

  // A search hint on Squares, bought through its popup, and one whose price comes back.
  openGrid(Type::Squares);
  step(5);
  if (wallet.GetCoinBalance() < wallet.searchItemCoinPrice) wallet.AddCoinBalance(wallet.searchItemCoinPrice);
  const int beforeHint = wallet.GetCoinBalance();
  ASSERT_TRUE(tapObject("btnSearsh"));
  step(0.3);
  ASSERT_TRUE(tapObject("btnYes", runtime.findObject("SearchPopup")));
  step(1.5);
  EXPECT_EQ(wallet.GetCoinBalance(), beforeHint - wallet.searchItemCoinPrice);
  gm().type = Type::Fifteen;  // nothing to search there: the price comes back
  gm().OnSearchItem();
  gm().type = Type::Squares;

  const auto r = Statistics::Instance().report();
  EXPECT_EQ(r["wordSolved"], 1);
  EXPECT_EQ(r["wordHints"], 0);
  EXPECT_EQ(r["kinds"]["ST"]["won"], 1);
  EXPECT_EQ(r["kinds"]["ST"]["errors"], 0);
  EXPECT_EQ(r["kinds"]["Squares"]["won"], 0);
  EXPECT_EQ(r["kinds"]["Squares"]["hints"], 1);
  EXPECT_EQ(r["coinsSpent"], wallet.searchItemCoinPrice);
  EXPECT_EQ(r["coinsReturned"], wallet.searchItemCoinPrice);
  // Every coin the balance gained beyond what was spent and given back was earned.
  EXPECT_EQ(r["coinsEarned"].get<int>() - r["coinsSpent"].get<int>() + r["coinsReturned"].get<int>(),
            wallet.GetCoinBalance() - startCoins);
  EXPECT_GT(r["coinsEarned"].get<int>(), 0);
  EXPECT_EQ(r["daysPlayed"], 1);
  EXPECT_EQ(r["currentStreak"], 1);
  EXPECT_EQ(r["lastDays"][29], 2);

  // The window shows the same.
  UIExtentions::Activate(windows.statisticsScreen);
  step(0.5);
  EXPECT_FALSE(windows.statisticsScreen->find("EmptyNote")->activeInHierarchy());
  EXPECT_EQ(shown("row-ST", "Won"), "1");
  EXPECT_EQ(shown("row-WordPuzzle", "Won"), "1");
  EXPECT_EQ(shown("row-Squares", "Hints"), "1");  // bought on a board not won: still counted
  EXPECT_EQ(shown("row-Squares", "ErrorsPerWin"), "–");
  EXPECT_EQ(shown("row-ST", "ErrorsPerWin"), "0.0");
  EXPECT_EQ(figure("CoinsSpent"), "0");  // the price given back was not spent
  EXPECT_EQ(figure("CoinsEarned"), std::to_string(r["coinsEarned"].get<int>()));
  EXPECT_EQ(figure("DaysPlayed"), "1");
  EXPECT_EQ(figure("LongestStreak"), "1");
}

TEST_F(StatsSession, FifteensFewestMovesShowForEverySizeSmallestFirst) {
  store.setString("statsBests", R"({"moves": {"Fifteen": {"4x4": 52, "3x3": 14, "10x10": 900}}})");
  startPlayer(true);
  UIExtentions::Activate(windows.statisticsScreen);
  step(0.5);
  EXPECT_EQ(windows.statisticsScreen->find("FifteenMoves")->get<Label>()->text,
            "FIFTEEN, FEWEST MOVES: 3x3 14 · 4x4 52 · 10x10 900");
}

}  // namespace
}  // namespace mg
