// A first session played through the headless driver on the real scene, the way a
// tester's script would: every step is a driver command and every check reads its JSON.
#include <algorithm>

#include "tests/app/AppFixture.h"

namespace mg::app {
namespace {

using json = nlohmann::ordered_json;

class EndToEnd : public AppFixture {
 protected:
  bool isOpen(const std::string& window) {
    const json w = run("state")["windows"];
    return std::find(w.begin(), w.end(), window) != w.end();
  }
  // Waits up to `seconds` (in steps of 0.1 s) for the condition.
  template <class Condition>
  bool waitFor(Condition done, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (done()) return true;
      run("wait 0.1");
    }
    return done();
  }
  // Taps, and lets the touch gate open again.
  json tap(const std::string& window, const std::string& object) {
    json answer = run("tap " + window + " " + object);
    run("wait 0.3");
    return answer;
  }
};

TEST_F(EndToEnd, FirstLaunchSquaresWordLevelAndBackToTheQuitQuestion) {
  platform.language = "English";
  start();

  // First launch: the language picker, then the daily bonus.
  json s = run("state");
  EXPECT_EQ(s["windows"], json::array({"HomeScreen", "SelectLanguage"}));
  const int startCoins = s["coins"];
  EXPECT_EQ(tap("SelectLanguage", "btn-English")["tapped"], "btn-English");
  EXPECT_EQ(tap("SelectLanguage", "btnClose")["tapped"], "btnClose");
  ASSERT_TRUE(waitFor([&] { return isOpen("DailyBonus"); }, 3));
  EXPECT_FALSE(isOpen("SelectLanguage"));
  EXPECT_EQ(tap("DailyBonus", "btnClaim")["tapped"], "btnClaim");
  ASSERT_TRUE(waitFor([&] { return run("state")["coins"] == startCoins + 25; }, 3));
  s = run("state");
  EXPECT_EQ(s["store"]["DailyBonusDayComplited"], 1);
  EXPECT_EQ(tap("DailyBonus", "btnClose")["tapped"], "btnClose");
  ASSERT_TRUE(waitFor([&] { return !isOpen("DailyBonus"); }, 2));

  // A Squares level won through taps: remember the marked cells, tap them once they
  // are hidden, stage after stage, until the level-complete screen opens.
  EXPECT_EQ(tap("HomeScreen", "btnRemember")["tapped"], "btnRemember");
  ASSERT_TRUE(waitFor([&] { return isOpen("RememberScreen"); }, 2));
  EXPECT_EQ(tap("RememberScreen", "btnGame-Squares")["tapped"], "btnGame-Squares");
  ASSERT_TRUE(waitFor([&] { return isOpen("GameManagerScreen"); }, 2));
  // A first game explains itself; a tap on the card deals the board.
  ASSERT_TRUE(waitFor([&] { return isOpen("HowToCard"); }, 2));
  EXPECT_EQ(tap("HowToCard", "btnClose")["tapped"], "btnClose");
  const int coinsBeforeLevel = run("state")["coins"];
  const int keyBefore = run("grid")["key"];
  int stages = 0;
  while (!isOpen("LevelComplete") && stages < 12) {
    json grid;
    ASSERT_TRUE(waitFor(
        [&] {
          if (isOpen("LevelComplete")) return true;
          grid = run("grid");
          const auto& cells = grid["cells"];
          return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const json& c) { return c["tappable"] == true; });
        },
        10))
        << grid;
    if (isOpen("LevelComplete")) break;
    EXPECT_EQ(grid["type"], "Squares");
    EXPECT_EQ(grid["error"], 0);
    for (const json& cell : grid["cells"])
      if (cell["value"].get<int>() > 0) {
        EXPECT_EQ(tap("GameManagerScreen", cell["name"])["tapped"], cell["name"]);
      }
    ++stages;
    waitFor([&] { return isOpen("LevelComplete") || run("grid")["step"] != grid["step"]; }, 3);
  }
  ASSERT_TRUE(waitFor([&] { return isOpen("LevelComplete"); }, 3)) << "after " << stages << " stages";
  EXPECT_EQ(run("grid")["error"], 0);
  // The reward is stored with the ladder's advance as the screen opens.
  EXPECT_EQ(run("state")["coins"], coinsBeforeLevel + 10);
  EXPECT_EQ(run("state")["store"]["Squares"], keyBefore + 1);  // the next level is unlocked
  run("wait 1.5");  // the screen's content and its Continue button come in

  // Back home, then a word level solved through taps.
  EXPECT_EQ(tap("LevelComplete", "btnContinue")["tapped"], "btnContinue");
  ASSERT_TRUE(waitFor([&] { return !isOpen("LevelComplete"); }, 3));
  EXPECT_EQ(tap("GameManagerScreen", "btnBack")["tapped"], "btnBack");
  ASSERT_TRUE(waitFor([&] { return isOpen("HomeScreen") && !isOpen("GameManagerScreen"); }, 3)) << run("state");
  EXPECT_EQ(tap("HomeScreen", "btnPlay")["tapped"], "btnPlay");
  json word;
  ASSERT_TRUE(waitFor(
      [&] {
        word = run("word");
        return word["answer"].is_string() && !word["tray"].empty();
      },
      3))
      << word;
  const std::string answer = word["answer"];
  const int coinsBeforeWord = run("state")["coins"];
  // Tap, letter by letter, a tray button that still shows it.
  auto typeAnswer = [&] {
    std::vector<std::string> used;
    size_t i = 0;
    while (i < answer.size()) {
      const unsigned char lead = static_cast<unsigned char>(answer[i]);
      const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      const std::string letter = answer.substr(i, len);
      i += len;
      const json tray = run("word")["tray"];
      std::string button;
      for (const json& b : tray)
        if (b["shown"] == true && b["letter"] == letter && std::find(used.begin(), used.end(), b["name"]) == used.end()) {
          button = b["name"];
          break;
        }
      ASSERT_FALSE(button.empty()) << "no tray button shows " << letter << ": " << tray;
      used.push_back(button);
      EXPECT_EQ(tap("GameScreen", button)["tapped"], button);
    }
  };
  // The first level's tutorial: a letter into the answer, back out of it, then the word.
  const std::string first = word["tray"][0]["name"];
  EXPECT_EQ(tap("GameScreen", first)["tapped"], first);
  EXPECT_EQ(run("word")["slots"][0], word["tray"][0]["letter"]);
  EXPECT_EQ(tap("GameScreen", "btn-char-0")["tapped"], "btn-char-0");
  EXPECT_EQ(run("word")["slots"][0], "");
  typeAnswer();
  word = run("word");
  std::string typed;
  for (const json& slot : word["slots"]) typed += slot.get<std::string>();
  EXPECT_EQ(typed, answer);
  ASSERT_TRUE(waitFor([&] { return isOpen("LevelComplete"); }, 3)) << run("state");
  s = run("state");
  EXPECT_EQ(s["store"]["currentLevel_EN"], 2);
  ASSERT_TRUE(waitFor([&] { return run("state")["coins"].get<int>() > coinsBeforeWord; }, 5));

  // The back key walks back to the home screen and then asks whether to leave.
  EXPECT_EQ(tap("LevelComplete", "btnContinue")["tapped"], "btnContinue");
  run("wait 2");
  for (int presses = 0; presses < 6 && !isOpen("QuitGame"); ++presses) {
    run("back");
    run("wait 1");
  }
  s = run("state");
  EXPECT_TRUE(isOpen("QuitGame")) << s;
  EXPECT_EQ(s["stack"].back(), "QuitGame");
  EXPECT_EQ(tap("QuitGame", "btnYes")["tapped"], "btnYes");
  EXPECT_TRUE(driver->finished()) << "yes ends the run, as quit does";
  EXPECT_EQ(platform.backgroundRequests, 0);
}

}  // namespace
}  // namespace mg::app
