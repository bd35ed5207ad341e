// The game on a damaged copy of its assets: every fault is named in the log, a fallback
// takes the missing part's place, and play goes on.
#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "localization/LocalizationManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "tests/hardening/DamagedAssetsGame.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/LevelInfo.h"

namespace mg {
namespace {

class DamagedAssets : public DamagedAssetsGame {
 protected:
  std::string playLabel() {
    SceneObject* play = runtime.findObject("btnPlay");
    const Label* label = play ? play->getInChildren<Label>(true) : nullptr;
    return label ? label->text : "<no label>";
  }
  // Opens the word puzzle's play screen and lets the level load.
  void openWordPuzzle() {
    UIExtentions::Activate(windows.gameScreen);
    step(0.5);
  }
  // Leaves whatever is open by the back key until only the home screen is left.
  void backHome() {
    for (int i = 0; i < 6 && UIController::Instance().Peek() != "HomeScreen"; ++i) {
      runtime.pressBack();
      step(1.0);
    }
  }
};

TEST_F(DamagedAssets, TruncatedStringTableOfTheLanguageFallsBackToEnglish) {
  truncateToHalf("Localization/Xmls/strings-de.xml");
  startPlayer("DE");
  EXPECT_TRUE(saidLine({"strings-de", "not well-formed"})) << allSaid();
  EXPECT_TRUE(saidLine({"using", "strings-en"})) << allSaid();
  EXPECT_EQ(LocalizationManager::Instance().GetLocalizedTextForTag("txtPlay"), "Play");
  step(0.1);
  EXPECT_EQ(playLabel(), "PLAY");
  // Changing to a language with a sound table works as usual.
  LocalizationManager::Instance().SetLanguage("FR");
  step(0.1);
  EXPECT_EQ(LocalizationManager::Instance().getCurrentLanguageCode(), "FR");
  EXPECT_EQ(LocalizationManager::Instance().GetLocalizedTextForTag("txtPlay"), "Jouer");
}

TEST_F(DamagedAssets, TruncatedEnglishTableLeavesTextsEmptyUntilAnotherLanguageLoads) {
  truncateToHalf("Localization/Xmls/strings-en.xml");
  startPlayer("EN");
  EXPECT_TRUE(saidLine({"strings-en", "not well-formed"})) << allSaid();
  EXPECT_TRUE(saidLine({"no string table", "EN"})) << allSaid();
  EXPECT_EQ(LocalizationManager::Instance().GetLocalizedTextForTag("txtPlay"), std::nullopt);
  step(2.0);  // the scene runs on with blank texts
  LocalizationManager::Instance().SetLanguage("DE");
  step(0.1);
  EXPECT_EQ(playLabel(), "SPIELEN");
}

TEST_F(DamagedAssets, EpisodeWithoutLevelsIsNamedAndThePlayScreenIgnoresTaps) {
  replace("Levels/Episode-1.json", R"({"episodeNumber": 1, "episodeName": "Empty", "allLevels": []})");
  startPlayer();
  openWordPuzzle();
  EXPECT_TRUE(saidLine({"Episode-1", "has no levels"})) << allSaid();
  EXPECT_TRUE(saidLine({"GamePlay: no level"})) << allSaid();
  EXPECT_EQ(GamePlay::Instance().thisLevel, nullptr);
  // Every tray button and slot the screen has can be tapped without effect on the coins.
  const int coins = store.getInt("coinBalance", 100);
  for (const char* name : {"btnRevealLetter", "btnRemoveExtraLetter", "input-char-0", "btn-char-0"}) {
    tapObject(name);
    step(0.5);
  }
  EXPECT_EQ(store.getInt("coinBalance", 100), coins);
  backHome();
  EXPECT_EQ(UIController::Instance().Peek(), "HomeScreen");
}

TEST_F(DamagedAssets, MissingPictureLeavesItsFrameBlankAndTheLevelPlayable) {
  // The first picture of the first level goes missing; the other three stay.
  const AssetLibrary shipped{MINDGRID_SOURCE_ASSETS};
  const auto episode = LevelInfo::load(&shipped, 1);
  ASSERT_TRUE(episode && episode->findLevel("1"));
  const std::vector<std::string> pictures = episode->findLevel("1")->allPictures;
  const std::string missing = pictures[0];
  remove(missing + ".png");
  startPlayer();
  openWordPuzzle();
  EXPECT_TRUE(saidLine({"picture", missing, "not found"})) << allSaid();
  EXPECT_TRUE(saidLine({"PuzzleGrid", missing.substr(missing.rfind('/') + 1), "left blank"})) << allSaid();
  ASSERT_NE(GamePlay::Instance().thisLevel, nullptr);
  std::vector<Picture*> frames;
  runtime.findObject("PuzzleGrid")->collect(frames, true);
  const auto blank = std::count_if(frames.begin(), frames.end(), [](Picture* p) { return !p->sprite; });
  const auto drawn = std::count_if(frames.begin(), frames.end(), [&](Picture* p) {
    return p->sprite && std::find(pictures.begin() + 1, pictures.end(), p->sprite.path) != pictures.end();
  });
  EXPECT_EQ(drawn, 3);
  EXPECT_GE(blank, 1);
  backHome();
  EXPECT_EQ(UIController::Instance().Peek(), "HomeScreen");
}

TEST_F(DamagedAssets, MissingSoundIsNamedAndItsButtonsStillWork) {
  remove("Sounds/btnPress.wav");
  startPlayer();
  EXPECT_TRUE(saidLine({"sound", "btnPress", "not found"})) << allSaid();
  ASSERT_TRUE(tapObject("btnSettings"));
  step(1.0);
  EXPECT_EQ(UIController::Instance().Peek(), "Settings");
  for (const auto& shot : audio.oneShots) EXPECT_FALSE(shot.clip.empty()) << "an empty clip was sent to the device";
  runtime.pressBack();
  step(1.0);
  EXPECT_EQ(UIController::Instance().Peek(), "HomeScreen");
}

}  // namespace
}  // namespace mg
