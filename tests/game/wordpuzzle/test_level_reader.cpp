/*
 * Feeds hand-written episode JSON to the level reader inside the running word-puzzle scene and
 * checks which level comes back, what slots and tray then show, and what is logged. The fixture
 * opens the play screen from the real assets first, then swaps in a library rooted at the test's
 * own files. A test writes a file and calls read(), which sets episode and level on ui(), reads,
 * and lets the scene step. The reader is a singleton that keeps one episode loaded, so new content
 * goes under another episode number.
 */
#include <random>

#include "engine/AssetLibrary.h"
#include "localization/LocalizationManager.h"
#include "tests/game/wordpuzzle/EpisodeFiles.h"
#include "tests/game/wordpuzzle/WordFixture.h"
#include "wordpuzzle/LevelInfo.h"

namespace mg {

// The reader against episode files of the test's own, in the real scene.
class WordReader : public WordFixture {
 protected:
  void SetUp() override {
    startPlayer(true);
    openPlay();  // level 1 of the real episode 1 is on screen
    runtime.setAssets(&testAssets);
    store.deleteKey("HelpShown");  // unshuffled deals: the answer leads the tray
  }
  std::shared_ptr<Level> read(int episode, int level) {
    ui().currentEpisode = episode;
    ui().currentLevel = level;
    auto result = reader().ReadLevel();
    step(0.02);
    return result;
  }
  LevelReader& reader() { return LevelReader::Instance(); }
  // Joins the texts of the first n buttons, counting buttons and not bytes. n must not exceed the
  // tray's 14, as the index is unchecked.
  std::string trayStart(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += tray().puzzleCharaterButtons[i]->txtChar->text;
    return s;
  }

  // Must stay ahead of testAssets, whose initializer calls files.root(): members are built in the
  // order they are declared.
  EpisodeFiles files;
  AssetLibrary testAssets{files.root()};
};

TEST_F(WordReader, KeepsOneEpisodeLoadedUntilAnotherIsRead) {
  files.write(2, EpisodeFiles::episode(2, {"5", "6"}));
  files.write(3, EpisodeFiles::episode(3, {"1"}));
  // SetUp has already loaded an episode, so loads are counted from here: levels 5 and 6 of episode
  // 2 share one, and episode 3 costs the second.
  const int before = reader().episodeLoads();
  EXPECT_EQ(read(2, 5)->answer, "E2L5");
  EXPECT_EQ(read(2, 6)->answer, "E2L6");
  EXPECT_EQ(reader().episodeLoads(), before + 1);
  EXPECT_EQ(read(3, 1)->answer, "E3L1");
  EXPECT_EQ(reader().episodeLoads(), before + 2);
  EXPECT_EQ(reader().currentEpisodeInfo->episodeNumber, 3);
}

TEST_F(WordReader, LevelNumbersAreMatchedAsText) {
  struct Case {
    int level;
    bool found;
  };
  files.write(2, EpisodeFiles::episode(2, {"1", "2", "3", "4", "5", "6", "07", "8"}));
  // Level 7 fails because its text "7" is not "07", though the numbers are equal; 8 is still found
  // after that entry, and 9 and 0 have none.
  for (Case c : {Case{6, true}, Case{7, false}, Case{8, true}, Case{9, false}, Case{0, false}})
    EXPECT_EQ(read(2, c.level) != nullptr, c.found) << c.level;
  files.write(3, EpisodeFiles::episode(3, {"7"}));
  EXPECT_NE(read(3, 7), nullptr);
}

TEST_F(WordReader, AMissingLevelLeavesTheScreenAsItWas) {
  files.write(2, EpisodeFiles::episode(2, {"1", "2", "3", "4", "5", "6"}));
  ASSERT_NE(read(2, 6), nullptr);
  const auto slotsBefore = slots().answerChars;
  const auto trayBefore = trayShown();
  EXPECT_EQ(read(2, 7), nullptr);
  EXPECT_EQ(slots().answerChars, slotsBefore);
  EXPECT_EQ(trayShown(), trayBefore);
}

TEST_F(WordReader, AnswerFollowsTheLanguageCodeExactly) {
  files.write(2, EpisodeFiles::episode(2, {"1"}, R"(, {"languageCode": "FR", "answer": "Chat"})"));
  files.write(3, R"({"episodeNumber": 3, "allLevels": [{"levelNumber": "1", "allPictures": ["", "", "", ""],
      "localizedAnswers": [{"languageCode": "en", "answer": "LOWER"}]}]})");
  auto level = read(2, 1);
  EXPECT_EQ(level->answer, "E2L1");
  LocalizationManager::Instance().currentLangCode = "FR";
  // The same level now gives another answer, so the language is applied at each read and not once
  // when the episode is loaded.
  level = read(2, 1);
  EXPECT_EQ(level->answer, "Chat");
  // The tray holds the upper-cased answer; the record keeps it as written.
  EXPECT_EQ(trayStart(4), "CHAT");
  EXPECT_EQ(slots().answerChars.size(), 4u);
  LocalizationManager::Instance().currentLangCode = "EN";
  EXPECT_EQ(read(3, 1), nullptr) << "an answer filed under \"en\" is not the EN answer";
}

TEST_F(WordReader, LettersBeyondAToZAreOneLetterEach) {
  files.write(2, R"({"episodeNumber": 2, "allLevels": [{"levelNumber": "1", "allPictures": ["", "", "", ""],
      "localizedAnswers": [{"languageCode": "EN", "answer": "Cat"}, {"languageCode": "SV", "answer": "få"}]}]})");
  ASSERT_NE(read(2, 1), nullptr);
  EXPECT_EQ(trayStart(3), "CAT");
  EXPECT_EQ(slots().answerChars.size(), 3u);
  LocalizationManager::Instance().currentLangCode = "SV";
  ASSERT_NE(read(2, 1), nullptr);
  EXPECT_EQ(trayStart(2), "FÅ");
  EXPECT_EQ(slots().answerChars.size(), 2u);
  LocalizationManager::Instance().currentLangCode = "EN";
}

// The cases take episodes 3 to 9 in turn; the last answer has 15 letters, one more than the tray
// has buttons.
TEST_F(WordReader, BadEpisodeDataIsLoggedAndPlaysNothing) {
  struct Case {
    const char* name;
    const char* json;  // nullptr: no file at all
  };
  const Case cases[] = {
      {"missing", nullptr},
      {"not JSON", "{\"episodeNumber\": 2, \"allLevels\": ["},
      {"not an object", "[1, 2]"},
      {"no levels", R"({"episodeNumber": 2})"},
      {"levels not a list", R"({"episodeNumber": 2, "allLevels": 5})"},
      {"empty answer", R"({"episodeNumber": 2, "allLevels": [{"levelNumber": "1", "localizedAnswers": []}]})"},
      {"answer longer than the tray",
       R"({"episodeNumber": 2, "allLevels": [{"levelNumber": "1", "localizedAnswers": [{"languageCode": "EN", "answer": "ABCDEFGHIJKLMNO"}]}]})"},
  };
  int episode = 2;
  for (const Case& c : cases) {
    ++episode;  // a fresh episode each time, so the cache does not hide the file
    if (c.json) files.write(episode, std::string(c.json));
    int errors = 0;
    // The sink refers to the local counter, so it has to be removed before this pass of the loop
    // ends.
    const int sink = Log::addSink([&](LogLevel level, std::string_view) { errors += level >= LogLevel::Warning; });
    EXPECT_EQ(read(episode, 1), nullptr) << c.name;
    Log::removeSink(sink);
    EXPECT_GT(errors, 0) << c.name;
  }
  // Nothing to play: taps on tray and slots do nothing, and the hints stay closed.
  play().LoadLevel();
  // ui() still points at episode 9, level 1, the last bad case, so the load finds no level, while
  // the slots dealt in SetUp are still there to tap.
  ASSERT_EQ(GamePlay::thisLevel, nullptr);
  const auto letters = slotLetters();
  const auto shown = trayShown();
  ASSERT_TRUE(tap(tray().puzzleCharaterButtons[0]->object()));
  step(0.3);
  ASSERT_TRUE(tap(slots().answerChars[0]->object()));
  step(0.3);
  EXPECT_EQ(slotLetters(), letters);
  EXPECT_EQ(trayShown(), shown);
  ASSERT_TRUE(tapObject("btnRevealLetter"));
  step(0.3);
  EXPECT_FALSE(windows.revealLetterPopup->activeSelf());
  tray().RevealLetter();
  tray().RemoveExtraLetters();
  EXPECT_EQ(trayShown(), shown);
}

// The number 3 becomes the text "3", two pictures are filled up to four with empty strings, and
// the entries 7 and "junk", which are not objects, are dropped without losing their neighbours.
TEST(WordEpisodeJson, ReadsTheFieldsAndToleratesSmallFaults) {
  auto info = LevelInfo::fromJson(R"({"episodeNumber": 4, "episodeName": "n", "allLevels": [
      {"levelNumber": 3, "allPictures": ["a", "b"], "localizedAnswers": [{"languageCode": "DE", "answer": "Öl"}, 7]},
      "junk"]})",
                                  "test");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->episodeNumber, 4);
  ASSERT_EQ(info->allLevels.size(), 1u);
  const Level& level = info->allLevels[0];
  EXPECT_EQ(level.levelNumber, "3");
  EXPECT_EQ(level.allPictures, (std::vector<std::string>{"a", "b", "", ""}));
  ASSERT_NE(level.answerFor("DE"), nullptr);
  EXPECT_EQ(level.answerFor("DE")->answer, "Öl");
  EXPECT_EQ(level.localizedAnswers.size(), 1u);
}

}  // namespace mg
