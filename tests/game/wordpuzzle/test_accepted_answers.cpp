// A level may accept further answers of the answer's length (GREY beside GRAY): the tray
// deals the letters of every one, any of them solves the level, the reveal hint reveals
// the main answer, and removing the extra letters keeps every accepted answer spellable.
// A level may also bar letters from the fillers, so that a near miss cannot be spelled.
#include <algorithm>
#include <map>
#include <set>

#include "engine/AssetLibrary.h"
#include "localization/LocalizationManager.h"
#include "tests/game/wordpuzzle/EpisodeFiles.h"
#include "tests/game/wordpuzzle/WordFixture.h"
#include "grid/LevelComplete.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/WordHintRecord.h"

namespace mg {

class AcceptedAnswers : public WordFixture {
 protected:
  void SetUp() override {
    startPlayer(true);
    openPlay();
    runtime.setAssets(&testAssets);
  }
  // Level 1 of a fresh episode (past the reader's cache) in English: `answer` with the extra
  // fields of its localized answer.
  void play(const std::string& answer, const std::string& extra) {
    ++episode;
    files.write(episode, R"({"allLevels": [{"levelNumber": "1", "allPictures": ["", "", "", ""],
        "localizedAnswers": [{"languageCode": "EN", "answer": ")" + answer + "\"" + extra + "}]}]}");
    ui().currentEpisode = episode;
    ui().currentLevel = 1;
    WordFixture::play().LoadLevel();
    step(0.02);
    ASSERT_NE(GamePlay::thisLevel, nullptr);
  }
  std::multiset<std::string> dealt() {
    std::multiset<std::string> out;
    for (InputChar* b : tray().puzzleCharaterButtons)
      if (b->GetCharacter()) out.insert(*b->GetCharacter());
    return out;
  }
  std::string shownLetters() {
    std::string out;
    for (InputChar* b : tray().puzzleCharaterButtons)
      if (!b->isDeactivated() && !b->isEmpty()) out += b->txtChar->text;
    std::sort(out.begin(), out.end());
    return out;
  }

  int episode = 1;
  EpisodeFiles files;
  AssetLibrary testAssets{files.root()};
};

TEST_F(AcceptedAnswers, EitherSpellingSolvesTheLevel) {
  for (const char* entered : {"GRAY", "GREY", "GRAE"}) {
    play("GRAY", R"(, "alsoAccepted": ["GREY"])");
    EXPECT_EQ(GamePlay::thisLevel->alsoAccepted, (std::vector<std::string>{"GREY"}));
    for (const char* c : {"G", "R", "A", "Y", "E"}) EXPECT_TRUE(dealt().contains(c)) << c;
    tapLetters(entered);
    const bool right = std::string(entered) != "GRAE";
    EXPECT_EQ(WordFixture::play().isLevelSolved(), right) << entered;
    EXPECT_EQ(windows.levelCompleteScreen->activeSelf(), right) << entered;
    if (right) {  // the level-complete tiles spell the word the player entered
      step(2);
      std::string tiles;
      SceneObject& row = *windows.levelCompleteScreen->get<LevelComplete>()->answerPanel->answerPanel;
      for (size_t i = 0; i < row.childCount(); ++i)
        if (auto* tile = row.child(i).get<AnswerChar>()) tiles += tile->txtChar->text;
      EXPECT_EQ(tiles, entered);
    }
    UIExtentions::Deactivate(windows.levelCompleteScreen);
    step(1);
  }
}

TEST_F(AcceptedAnswers, RemovingExtraLettersKeepsEveryAcceptedAnswer) {
  play("GRAY", R"(, "alsoAccepted": ["GREY"])");
  tray().RemoveExtraLetters();
  EXPECT_EQ(shownLetters(), "AEGRY");
  // An anagram needs no letter more; a second alternative adds only what the others lack.
  play("THEATER", R"(, "alsoAccepted": ["THEATRE"])");
  tray().RemoveExtraLetters();
  EXPECT_EQ(shownLetters(), "AEEHRTT");
  play("ABBA", R"(, "alsoAccepted": ["ABBB", "BBBC"])");
  tray().RemoveExtraLetters();
  EXPECT_EQ(shownLetters(), "AABBBC");
}

TEST_F(AcceptedAnswers, RevealGivesTheMainAnswer) {
  play("GRAY", R"(, "alsoAccepted": ["GREY"])");
  for (int i = 0; i < 4; ++i) tray().RevealLetter();
  EXPECT_EQ(slotLetters(), (std::vector<std::string>{"G", "R", "A", "Y"}));
  EXPECT_TRUE(WordFixture::play().isLevelSolved());
}

TEST_F(AcceptedAnswers, AnAlternativeOfAnotherLengthIsIgnored) {
  std::vector<std::string> warnings;
  const int sink = Log::addSink([&](LogLevel level, std::string_view text) {
    if (level >= LogLevel::Warning && (text.find("COLOUR") != text.npos || text.find("alsoAccepted") != text.npos))
      warnings.emplace_back(text);
  });
  play("COLOR", R"(, "alsoAccepted": ["COLOUR", 7])");
  Log::removeSink(sink);
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_TRUE(GamePlay::thisLevel->alsoAccepted.empty());
  EXPECT_FALSE(dealt().contains("U") && dealt().count("O") > 2);
}

TEST_F(AcceptedAnswers, FillersNeverUseTheBarredLetters) {
  // Twenty letters barred leave A, C, T, X, Y and Z for the eleven fillers: the tray deals
  // those once each and leaves the other buttons empty rather than break the bar.
  for (int deal = 0; deal < 30; ++deal) {
    play("CAT", R"(, "notInTray": "bdefghijklmnopqrsuvw")");
    const auto letters = dealt();
    EXPECT_EQ(letters.size(), 9u);
    for (const std::string& c : letters) EXPECT_NE(std::string("ACTXYZ").find(c), std::string::npos) << c;
    for (const char* c : {"X", "Y", "Z"}) EXPECT_EQ(letters.count(c), 1u) << c;
  }
}

TEST_F(AcceptedAnswers, ATraySavedWithHintsKeepsTheBarToo) {
  // Saved with a reveal on button 0 before B, D and E were barred: those fillers give way to
  // letters the tray lacks, on their own buttons; the answer and the revealed letter stay.
  const std::string dealtBefore = R"(["C", "B", "A", "D", "T", "E", "F", "G", "H", "I", "J", "K", "L", "M"])";
  store.setString(WordHintRecord::key("EN"), R"({"episode": )" + std::to_string(episode + 1) +
                                                 R"(, "level": 1, "tray": )" + dealtBefore +
                                                 R"(, "hints": [{"kind": "reveal", "done": true, "slot": 0, "button": 0}]})");
  play("CAT", R"(, "notInTray": "bde")");
  const auto letters = dealt();
  for (const char* c : {"B", "D", "E"}) EXPECT_FALSE(letters.contains(c)) << c;
  for (const char* c : {"C", "A", "T", "F", "M"}) EXPECT_EQ(letters.count(c), 1u) << c;
  EXPECT_EQ(letters.size(), 14u);
  EXPECT_EQ(*tray().puzzleCharaterButtons[2]->GetCharacter(), "A");
  EXPECT_EQ(slotLetters()[0], "C");
  const auto saved = WordHintRecord::load(store, "EN");
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::count(saved->tray.begin(), saved->tray.end(), "B"), 0);
}

}  // namespace mg
