// Every shipped level played through the real scene in every language: the tray deals the
// answer's letters and entering them solves the level. And a saved position carries over to
// the content by its numbers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "localization/TextCase.h"
#include "scene/designer/ShellValues.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "tests/content/ContentFiles.h"
#include "tests/game/GameFixture.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"

namespace mg {
namespace {

using nlohmann::json;

class ShippedLevels : public GameFixture {
 protected:
  ShippedLevels() { Log::setQuiet(true); }
  ~ShippedLevels() override { Log::setQuiet(false); }

  // A returning player of this language who has seen the tutorial.
  void startPlayer(const std::string& code) {
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    store.setInt("HelpShown", 1);
    store.setString("currentLangCode", code);
    start();
  }
  UIController& ui() { return UIController::Instance(); }
  GamePlay& play() { return *windows.gameScreen->get<GamePlay>(); }

  // The answer as the episode file holds it for this language.
  static std::string shippedAnswer(int episode, int level, const std::string& code) {
    const json file = json::parse(content::readFile(content::assets / "Levels" / ("Episode-" + std::to_string(episode) +
                                                                                  ".json")).value_or(""),
                                  nullptr, false);
    for (const auto& l : file.value("allLevels", json::array()))
      if (l.value("levelNumber", "") == std::to_string(level))
        for (const auto& a : l.value("localizedAnswers", json::array()))
          if (a.value("languageCode", "") == code) return a.value("answer", "");
    return {};
  }

  // Enters the answer letter by letter from the tray; the letter that no tray button
  // holds, or empty when every letter was found.
  std::string enterAnswer(const std::string& answer) {
    for (const std::string& letter : splitLetters(toUpperText(answer))) {
      InputChar* found = nullptr;
      for (InputChar* button : play().inputPanel->puzzleCharaterButtons)
        if (button && !button->isEmpty() && !button->isDeactivated() && button->GetCharacter() == letter) {
          found = button;
          break;
        }
      if (!found) return letter;
      play().AddCharacterToAnswer(found);
    }
    return {};
  }
};

class ShippedLevelsIn : public ShippedLevels, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedLevelsIn, EveryLevelIsSolvableFromItsTray) {
  const std::string code = GetParam();
  startPlayer(code);
  UIExtentions::Activate(windows.gameScreen);
  step(0.2);
  int solved = 0;
  for (int episode = 1; episode <= designer::shell::totalEpisodes; ++episode)
    for (int level = 1; level <= designer::shell::levelsPerEpisode; ++level) {
      const std::string where = code + " episode " + std::to_string(episode) + " level " + std::to_string(level);
      ui().LoadSelectedLevel(episode, level);
      const auto& thisLevel = GamePlay::thisLevel;
      ASSERT_NE(thisLevel, nullptr) << where;
      const std::string answer = shippedAnswer(episode, level, code);
      ASSERT_EQ(thisLevel->answer, answer) << where;
      ASSERT_EQ(play().answerPanel->answerChars.size(), splitLetters(answer).size()) << where;
      EXPECT_EQ(enterAnswer(answer), "") << where << ": a letter of " << answer << " is not in the tray";
      EXPECT_TRUE(play().isLevelSolved()) << where << ": " << answer << " entered but not accepted";
      solved += play().isLevelSolved();
      step(kFrame);  // the replaced slots are removed
    }
  EXPECT_EQ(solved, designer::shell::totalEpisodes * designer::shell::levelsPerEpisode);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ShippedLevelsIn, ::testing::ValuesIn(content::languageCodes),
                         [](const auto& info) { return info.param; });

// A saved position names an episode and a level by number, whatever word the content puts
// there: a player at episode 5 level 3 plays that level of the new content, and one who had
// reached the last level of a shorter game goes on into the new episodes.
TEST_F(ShippedLevels, SavedPositionCarriesOverByNumber) {
  ASSERT_GE(designer::shell::totalEpisodes, 13);
  store.setInt(UIController::episodeKey("DE"), 5);
  store.setInt(UIController::levelKey("DE"), 3);
  startPlayer("DE");
  UIExtentions::Activate(windows.gameScreen);
  step(0.2);
  ASSERT_NE(GamePlay::thisLevel, nullptr);
  EXPECT_EQ(ui().currentEpisode, 5);
  EXPECT_EQ(ui().currentLevel, 3);
  EXPECT_EQ(ui().currentPlayingLevel, 83);
  EXPECT_EQ(GamePlay::thisLevel->answer, shippedAnswer(5, 3, "DE"));

  store.setInt(UIController::episodeKey("DE"), 12);
  store.setInt(UIController::levelKey("DE"), 20);
  ui().OnLanguageChanged("DE");
  play().LoadLevel();
  EXPECT_EQ(GamePlay::thisLevel->answer, shippedAnswer(12, 20, "DE"));
  EXPECT_EQ(enterAnswer(GamePlay::thisLevel->answer), "");
  ASSERT_TRUE(play().isLevelSolved());
  EXPECT_EQ(ui().currentEpisode, 13);
  EXPECT_EQ(ui().currentLevel, 1);
  EXPECT_EQ(store.getInt(UIController::episodeKey("DE"), 0), 13);
  EXPECT_EQ(store.getInt(UIController::levelKey("DE"), 0), 1);
  EXPECT_FLOAT_EQ(ui().unlockedShare(), 241.0f / float(20 * designer::shell::totalEpisodes));
}

// No window shows a picture per language, so none is shipped under the folder the
// localization manager looks them up in.
TEST(ShippedContent, NoLocalizedPictureIsShipped) {
  const auto folder = content::assets / "LocalizedImages";
  if (!std::filesystem::is_directory(folder)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    EXPECT_FALSE(entry.is_regular_file()) << std::filesystem::relative(entry.path(), content::assets) << " is shown nowhere";
}

}  // namespace
}  // namespace mg
