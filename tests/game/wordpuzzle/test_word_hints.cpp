#include <set>
#include <string>
#include <vector>

#include "WordFixture.h"
#include "tests/game/economy/CommitLog.h"
#include "economy/CurrencyManager.h"
#include "engine/KeyValueStore.h"
#include "localization/LocalizationManager.h"
#include "wordpuzzle/WordHintRecord.h"

namespace mg {
namespace {

// Paid word hints are part of the level's saved state: a new deal of the same level shows
// the same tray with the same letters revealed and removed, and charges nothing again.
class WordHints : public WordFixture {
 protected:
  int coins() { return CurrencyManager::Instance().GetCoinBalance(); }
  // Buys a hint through its offer and lets its 0.5 s delay run out.
  void buy(bool reveal, double wait = 0.6) {
    ASSERT_TRUE(tap(*windows.gameScreen->find(reveal ? "btnRevealLetter" : "btnRemoveExtraLetter")));
    step(0.3);
    SceneObject* offer = reveal ? windows.revealLetterPopup : windows.removeLettersPopup;
    ASSERT_TRUE(offer->activeSelf());
    ASSERT_TRUE(tap(*offer->find("btnYes")));
    step(wait);
  }
  struct Seen {
    std::vector<std::string> tray, slots;
    std::vector<bool> locked;
    bool operator==(const Seen&) const = default;
  };
  Seen seen() {
    Seen s{trayShown(), slotLetters(), {}};
    for (AnswerChar* slot : slots().answerChars) s.locked.push_back(!slot->isInteractable());
    return s;
  }
  // Back to the home screen and Play again: the level is dealt anew.
  void dealAgain() {
    ASSERT_TRUE(tap(*windows.gameScreen->find("btnBack")));
    step(1);
    ASSERT_TRUE(windows.homeScreen->activeSelf());
    ASSERT_TRUE(tap(*windows.homeScreen->find("btnPlay")));
    step(1);
    ASSERT_TRUE(windows.gameScreen->activeSelf());
  }
};

TEST_F(WordHints, BoughtHintsComeBackWithANewDealOfTheLevel) {
  const struct {
    const char* what;
    std::vector<bool> hints;  // true: reveal, false: remove
  } cases[] = {
      {"one reveal", {true}},
      {"remove", {false}},
      {"reveal, then remove", {true, false}},
      {"remove, then two reveals", {false, true, true}},
  };
  store.setInt("coinBalance", 1000);
  startPlayer(true);
  step(0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store.deleteKey(WordHintRecord::key("EN"));
    dealAgain();  // a level without hints
    const Seen plain = seen();
    for (bool reveal : c.hints) buy(reveal);
    const Seen bought = seen();
    ASSERT_NE(bought, plain);
    const int paid = coins();
    dealAgain();
    EXPECT_EQ(seen(), bought);
    EXPECT_EQ(coins(), paid);
    dealAgain();  // and again: nothing is bought or shown twice
    EXPECT_EQ(seen(), bought);
    EXPECT_EQ(coins(), paid);
  }
}

// The record is per language: hints bought in French stay with the French level.
TEST_F(WordHints, EachLanguageKeepsItsOwnHints) {
  store.setInt("coinBalance", 1000);
  store.setString("currentLangCode", "FR");
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  store.setInt("HelpShown", 1);
  start();
  step(0.5);
  dealAgain();
  buy(true);
  buy(false);
  const Seen french = seen();
  LocalizationManager::Instance().SetLanguage("EN");
  dealAgain();
  EXPECT_EQ(slots().GetAllEmptyChar().size(), slots().answerChars.size());  // no hints in English
  LocalizationManager::Instance().SetLanguage("FR");
  dealAgain();
  EXPECT_EQ(seen(), french);
}

// A reveal bought and then beaten by the player's own last letter inside its 0.5 s delay
// gives its coins back; so does a removal.
TEST_F(WordHints, AHintBeatenByTheLastLetterIsRefunded) {
  for (bool reveal : {true, false}) {
    SCOPED_TRACE(reveal ? "reveal" : "remove");
    store.setInt("coinBalance", 500);
    store.setInt("currentLevel_EN", 1);
    store.setInt("currentEpisode_EN", 1);
    if (!runtime.loaded()) startPlayer(true);
    dealAgain();
    const int before = coins();
    const std::string answer = GamePlay::thisLevel->answer;
    tapLetters(answer.substr(0, answer.size() - 1));
    buy(reveal, 0.3);  // the touch gate takes taps again after 0.25 s
    EXPECT_EQ(coins(), before - (reveal ? 50 : 100));
    tapLetters(answer.substr(answer.size() - 1));  // solved inside the delay
    step(1);
    EXPECT_TRUE(windows.levelCompleteScreen->activeSelf());
    // The refund; the level's own reward comes on the level-complete screen.
    EXPECT_GE(coins(), before);
    EXPECT_LE(coins(), before + 10);
    EXPECT_FALSE(store.hasKey(WordHintRecord::key("EN")));
    UIExtentions::Deactivate(windows.levelCompleteScreen);
    step(1);
  }
}

// A new deal inside a hint's delay (as after a relaunch) still gives the hint, once.
TEST_F(WordHints, AHintStillInItsDelayIsGivenOnTheNewDeal) {
  store.setInt("coinBalance", 500);
  startPlayer(true);
  step(0.5);
  dealAgain();
  buy(true, 0.05);
  const int paid = coins();
  play().LoadLevel();
  step(1);
  EXPECT_EQ(slots().answerChars.size() - slots().GetAllEmptyChar().size(), 1u);
  EXPECT_EQ(coins(), paid);
  dealAgain();
  EXPECT_EQ(slots().answerChars.size() - slots().GetAllEmptyChar().size(), 1u);
}

// A damaged record, or one that no longer fits the level, is logged and the level is
// dealt afresh.
TEST_F(WordHints, ADamagedRecordDealsTheLevelAfresh) {
  startPlayer(true);
  step(0.5);
  for (const char* stored : {"not json", R"({"episode": 1})",
                             R"({"episode": 1, "level": 1, "tray": ["Q"], "hints": [{"kind": "reveal", "done": false}]})"}) {
    SCOPED_TRACE(stored);
    store.setString(WordHintRecord::key("EN"), stored);
    dealAgain();
    EXPECT_EQ(slots().GetAllEmptyChar().size(), slots().answerChars.size());
    EXPECT_EQ(trayShown().size(), tray().puzzleCharaterButtons.size());
  }
}

// A word win is one commit: the level's position, its reward, the refund of a hint the
// last letter beat, the end of the level's hint record and the statistics; so is a reveal
// that completes the word, with the record of what it revealed.
TEST_F(WordHints, AWordWinIsOneCommit) {
  enum class Win { Tapped, TappedInsideAHintsDelay, Revealed };
  CommitLog log(store);
  runtime.setStore(&log);
  for (Win how : {Win::Tapped, Win::TappedInsideAHintsDelay, Win::Revealed}) {
    SCOPED_TRACE(static_cast<int>(how));
    store.setInt("coinBalance", 500);
    store.setInt("currentLevel_EN", 1);
    store.setInt("currentEpisode_EN", 1);
    if (!runtime.loaded()) startPlayer(true);
    dealAgain();
    const std::string answer = GamePlay::thisLevel->answer;
    tapLetters(answer.substr(0, answer.size() - 1));
    if (how == Win::TappedInsideAHintsDelay) buy(true, 0.3);
    if (how == Win::Revealed) buy(true, 0.05);  // the purchase: a commit of its own
    log.commits.clear();
    if (how == Win::Revealed) {
      step(0.5);  // the reveal, after the hint's delay, fills the last slot
    } else {
      InputChar* last = trayButtonShowing(answer.substr(answer.size() - 1));
      ASSERT_NE(last, nullptr);
      ASSERT_TRUE(tap(last->object()));
    }
    ASSERT_TRUE(windows.levelCompleteScreen->activeSelf());
    EXPECT_EQ(log.commits.size(), 1u) << ::testing::PrintToString(log.commits);
    if (log.commits.size() == 1) {
      const auto& keys = log.commits[0];
      for (const std::string key : {"coinBalance", "currentLevel_EN", "statsTotals"}) EXPECT_TRUE(keys.contains(key)) << key;
      EXPECT_EQ(keys.contains(WordHintRecord::key("EN")), how != Win::Tapped);
    }
    EXPECT_FALSE(store.hasKey(WordHintRecord::key("EN")));
    UIExtentions::Deactivate(windows.levelCompleteScreen);
    step(1);
  }
}

}  // namespace
}  // namespace mg
