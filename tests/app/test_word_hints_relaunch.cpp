#include "AppFixture.h"

namespace mg::app {
namespace {

using json = nlohmann::ordered_json;
using WordHintsRelaunch = AppFixture;

// Hints bought in French come back after a relaunch: the same tray, the same revealed
// letter and removed fillers, and no coins taken again.
TEST_F(WordHintsRelaunch, PaidHintsSurviveARelaunch) {
  store.setInt("SelectLanguage", 1);
  store.setInt("DailyBonusFirstOpen", 1);
  store.setInt("HelpShown", 1);
  store.setInt("coinBalance", 500);
  store.setString("currentLangCode", "FR");
  start();
  auto play = [&] {
    run("wait 1");
    run("tap HomeScreen btnPlay");
    run("wait 1");
  };
  play();
  run("tap GameScreen btnRevealLetter");
  run("wait 0.3");
  run("tap RevealCharacterPopup btnYes");
  run("wait 0.6");
  run("tap GameScreen btnRemoveExtraLetter");
  run("wait 0.3");
  run("tap RemoveLettersPopup btnYes");
  run("wait 1");
  const json bought = run("word");
  const int coins = run("state")["coins"];
  ASSERT_EQ(coins, 500 - 50 - 100);
  run("restart");
  play();
  EXPECT_EQ(run("word"), bought);
  EXPECT_EQ(run("state")["coins"], coins);
}

}  // namespace
}  // namespace mg::app
