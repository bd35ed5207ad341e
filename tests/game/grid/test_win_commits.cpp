// A grid win is one store action: the ladder's step, the reward and the win's statistics
// (the win, its time, the best, the day) are committed together, when the win is shown
// or, for a board left before its finish, when it is banked; a replay's statistics alone.
#include <set>

#include "engine/MemoryStore.h"
#include "engine/Runtime.h"
#include "shell/UIController.h"
#include "tests/game/grid/GridFixture.h"

namespace mg {
namespace {

// An in-memory store that notes which keys each commit wrote.
class CommitLog : public MemoryStore {
 public:
  std::vector<std::set<std::string>> commits;
  void setInt(const std::string& key, int value) override {
    MemoryStore::setInt(key, value);
    wrote(key);
  }
  void setString(const std::string& key, const std::string& value) override {
    MemoryStore::setString(key, value);
    wrote(key);
  }
  void deleteKey(const std::string& key) override {
    MemoryStore::deleteKey(key);
    wrote(key);
  }
  void beginAction() override {
    if (depth_++ == 0) open_.clear();
  }
  void endAction() override {
    if (--depth_ == 0 && !open_.empty()) commits.push_back(open_);
  }
  // The commits that wrote any of `keys`.
  std::vector<std::set<std::string>> touching(const std::set<std::string>& keys) const {
    std::vector<std::set<std::string>> out;
    for (const auto& c : commits)
      for (const auto& k : keys)
        if (c.count(k)) {
          out.push_back(c);
          break;
        }
    return out;
  }

 private:
  void wrote(const std::string& key) {
    if (depth_ > 0)
      open_.insert(key);
    else
      commits.push_back({key});
  }
  int depth_ = 0;
  std::set<std::string> open_;
};

const std::set<std::string> kWinKeys = {"ST-Numberal", "coinBalance", "statsTotals", "statsDays", "statsBests"};

class WinCommits : public GridFixture {
 protected:
  void SetUp() override {
    runtime.setStore(&log);
    log.setInt("SelectLanguage", 1);
    log.setInt("DailyBonusFirstOpen", 1);
    log.setInt("reviewShow", 1);
    for (int t = 0; t <= static_cast<int>(Type::ST); ++t) log.setInt(HowToCard::seenKey(static_cast<Type>(t)), 1);
    start();
  }
  // A Schulte 3x3 with every value tapped; the commits from the first tap on are kept.
  void winSchulte(int key = -1) {
    open(Type::ST, STType::Numberal, key);
    waitTappable(cells());
    log.commits.clear();
    const std::vector<int32_t> order = gm().number;
    for (int v : order) tapCell(cellWith(v));
  }
  // The win's step, reward and statistics were stored in one commit, holding every key.
  void expectOneWinCommit() {
    const auto commits = log.touching(kWinKeys);
    ASSERT_EQ(commits.size(), 1u);
    for (const auto& k : kWinKeys) EXPECT_TRUE(commits[0].count(k)) << k;
    EXPECT_EQ(log.getInt("ST-Numberal"), 1);
  }
  CommitLog log;
};

TEST_F(WinCommits, AWinShownIsOneCommitWithItsStepRewardAndStatistics) {
  winSchulte();
  EXPECT_TRUE(log.touching(kWinKeys).empty()) << "nothing is written before the win is shown";
  step(3);
  ASSERT_TRUE(isOn(windows.levelCompleteScreen));
  expectOneWinCommit();
  EXPECT_EQ(log.getInt("coinBalance"), 110);
}

TEST_F(WinCommits, AWinLeftBeforeItsFinishIsBankedAsOneCommit) {
  for (const char* how : {"back", "quit"}) {
    SCOPED_TRACE(how);
    log.deleteKey("ST-Numberal");
    log.deleteKey("statsBests");  // so that this win's time is a best too
    winSchulte();
    if (std::string(how) == "back")
      ASSERT_TRUE(tapObject("btnBack", windows.gameManagerScreen));
    else
      runtime.quit();
    step(2);
    EXPECT_FALSE(isOn(windows.levelCompleteScreen));
    expectOneWinCommit();
    UIExtentions::Deactivate(windows.gameManagerScreen);
    step(1);
  }
}

TEST_F(WinCommits, AReplayStoresItsStatisticsAsOneCommit) {
  log.setInt("ST-Numberal", 2);
  const int coins = log.getInt("coinBalance", 100);
  winSchulte(0);
  step(3);
  EXPECT_FALSE(isOn(windows.levelCompleteScreen));
  const auto commits = log.touching(kWinKeys);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0], (std::set<std::string>{"statsTotals", "statsDays", "statsBests"}));
  EXPECT_EQ(log.getInt("ST-Numberal"), 2);
  EXPECT_EQ(log.getInt("coinBalance", 100), coins);
}

}  // namespace
}  // namespace mg
