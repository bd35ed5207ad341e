#include <algorithm>
#include <set>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/PushButton.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "tests/game/wordpuzzle/WordFixture.h"

namespace mg {

// The play screen's panels with a level of the test's own making.
class WordPanels : public WordFixture {
 protected:
  void SetUp() override {
    startPlayer(true);
    openPlay();
  }
  // Plays `answer` with exactly these tray letters (the rest of the tray gets "Z").
  void deal(const std::string& answer, const std::vector<std::string>& letters) {
    GamePlay::thisLevel->answer = answer;
    tray().thisLevelAnswer = toUpperText(answer);
    for (size_t j = 0; j < tray().puzzleCharaterButtons.size(); ++j) {
      InputChar* b = tray().puzzleCharaterButtons[j];
      b->SetChacter(j < letters.size() ? letters[j] : "Z");
      b->Activate();
    }
    slots().PrepareAnswerPanel(static_cast<int>(splitLetters(answer).size()));
    step(0.3);
  }
  InputChar& button(int id) { return *tray().puzzleCharaterButtons[static_cast<size_t>(id)]; }
  void put(int buttonId) {
    ASSERT_TRUE(tap(button(buttonId).object()));
    step(0.3);
  }
  // No two slots hold a letter of the same tray button.
  void expectDistinctSources() {
    std::set<int> ids;
    for (AnswerChar* s : slots().answerChars) {
      if (!s->isEmpty()) {
        EXPECT_TRUE(ids.insert(s->inputCharacterId).second) << "button " << s->inputCharacterId;
      }
    }
  }
};

TEST_F(WordPanels, SlotSizeFollowsTheNumberOfSlots) {
  const std::pair<int, float> cases[] = {{1, 110}, {8, 110}, {9, 97}, {10, 88}, {11, 80}, {12, 73}, {16, 55}, {20, 44}};
  for (auto [n, size] : cases) {
    slots().PrepareAnswerPanel(n);
    step(0.02);
    ASSERT_EQ(slots().answerChars.size(), static_cast<size_t>(n));
    EXPECT_EQ(slots().answerChars.back()->object().get<Box>()->sizeDelta, (Vec2{size, size})) << n;
    EXPECT_EQ(slots().answerPanel->childCount(), static_cast<size_t>(n)) << "old slots are gone";
    EXPECT_EQ(slots().answerChars.back()->object().name(), "btn-char-" + std::to_string(n - 1));
  }
}

TEST_F(WordPanels, TextFormShowsTilesWithoutTouchingTheSlots) {
  deal("CAT", {"C", "A", "T"});
  AnswerChar* first = slots().answerChars[0];
  slots().PrepareAnswerPanel(std::string("4x5"));
  step(0.02);
  ASSERT_EQ(slots().answerPanel->childCount(), 3u);
  EXPECT_EQ(slots().answerPanel->child(1).get<AnswerChar>()->txtChar->text, "x");
  EXPECT_EQ(slots().answerChars.size(), 3u);
  (void)first;
  slots().Clear();
  EXPECT_TRUE(slots().answerChars.empty());
}

TEST_F(WordPanels, EmptyFullAndAnswerString) {
  deal("CAR", {"C", "A", "T"});
  put(0);
  put(1);
  put(2);      // CAT is wrong: the letters stay
  tapSlot(1);  // C, nothing, T
  EXPECT_EQ(slots().GetAnswerString(), "CT");
  EXPECT_FALSE(slots().isAnswerPanelFull());
  EXPECT_EQ(slots().GetEmptyChar(), slots().answerChars[1]);
  EXPECT_EQ(slots().GetAllEmptyChar(), (std::vector<AnswerChar*>{slots().answerChars[1]}));
}

TEST_F(WordPanels, WrongInputsAgainstTheAnswerInUpperCase) {
  for (const char* stored : {"CAT", "Cat"}) {
    deal(stored, {"C", "A", "T"});
    put(0);
    put(2);
    put(1);  // C, T, A: wrong, so it stays on the slots
    EXPECT_EQ(slots().GetAllWrongAnswerInputs(), (std::vector<AnswerChar*>{slots().answerChars[1], slots().answerChars[2]}))
        << stored;
  }
}

TEST_F(WordPanels, DealKeepsTheAnswerFirstUntilTheTutorialIsSeen) {
  for (bool seen : {false, true}) {
    if (seen)
      store.setInt("HelpShown", 1);
    else
      store.deleteKey("HelpShown");
    tray().PrepareInputPanel("CAT");
    std::vector<std::string> letters;
    for (InputChar* b : tray().puzzleCharaterButtons) letters.push_back(*b->GetCharacter());
    std::vector<std::string> fillers;
    std::multiset<std::string> all(letters.begin(), letters.end());
    for (const char* c : {"C", "A", "T"}) {
      ASSERT_NE(all.find(c), all.end()) << c;
      all.erase(all.find(c));
    }
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 11u) << "fillers are distinct";
    for (const auto& f : all) EXPECT_TRUE(f.size() == 1 && f[0] >= 'A' && f[0] <= 'Z') << f;
    if (!seen) {
      EXPECT_EQ((std::vector<std::string>(letters.begin(), letters.begin() + 3)), (std::vector<std::string>{"C", "A", "T"}));
      // The fillers are the shuffled set from position 3 on.
      EXPECT_EQ((std::vector<std::string>(letters.begin() + 3, letters.end())),
                (std::vector<std::string>(tray().characterSet.begin() + 3, tray().characterSet.begin() + 14)));
    }
  }
}

TEST_F(WordPanels, RemoveExtraLettersKeepsOneButtonPerAnswerLetter) {
  deal("BOOK", {"B", "O", "X", "K", "O", "O", "Q"});
  tray().RemoveExtraLetters();
  std::vector<bool> kept;
  for (int i = 0; i < 7; ++i) kept.push_back(!button(i).isDeactivated() && !button(i).isEmpty());
  EXPECT_EQ(kept, (std::vector<bool>{true, true, false, true, true, false, false}));
  for (int i : {2, 5, 6, 7, 13}) EXPECT_TRUE(button(i).highlightParticle->activeSelf()) << i;
  EXPECT_FALSE(tray().btnRemoveLetters->interactable);
  EXPECT_FLOAT_EQ(tray().btnRemoveLetters->object().get<AlphaGroup>()->alpha, 0.7f);
  // The next deal makes the hint usable again.
  tray().PrepareInputPanel("BOOK");
  EXPECT_TRUE(tray().btnRemoveLetters->interactable);
  EXPECT_FALSE(button(2).isDeactivated());
}

TEST_F(WordPanels, ARemovedButtonStaysAwayWhenItsSlotGivesTheLetterBack) {
  deal("BOOK", {"B", "O", "X", "K", "O", "O", "Q"});
  put(2);  // X into slot 0
  tray().RemoveExtraLetters();
  ASSERT_TRUE(button(2).isDeactivated());
  EXPECT_EQ(slotLetters()[0], "X");
  tapSlot(0);
  EXPECT_TRUE(slots().answerChars[0]->isEmpty());
  EXPECT_TRUE(button(2).isEmpty());
  put(2);  // a tap on the removed button moves nothing
  EXPECT_TRUE(slots().answerChars[0]->isEmpty());
}

TEST_F(WordPanels, RevealIntoAnEmptyPanel) {
  deal("CAT", {"X", "C", "A", "T", "C"});
  tray().RevealLetter();
  const auto letters = slotLetters();
  const auto at = static_cast<size_t>(std::find_if(letters.begin(), letters.end(), [](auto& s) { return !s.empty(); }) -
                                      letters.begin());
  ASSERT_LT(at, 3u);
  AnswerChar* slot = slots().answerChars[at];
  EXPECT_EQ(letters[at], std::string(1, "CAT"[at]));
  EXPECT_FALSE(slot->isInteractable());
  EXPECT_TRUE(slot->object().childNamed("ring-reveal")->activeSelf());
  // The first button dealt that letter gave it.
  const int first = at == 0 ? 1 : at == 1 ? 2 : 3;
  EXPECT_EQ(slot->inputCharacterId, first);
  EXPECT_TRUE(button(first).isEmpty());
  EXPECT_EQ(std::count(letters.begin(), letters.end(), ""), 2);
}

TEST_F(WordPanels, RevealOnAFullPanelGivesTheWrongLetterBack) {
  deal("CAT", {"C", "A", "T", "X"});
  put(0);
  put(3);
  put(1);  // C X A: slots 1 and 2 are wrong
  tray().RevealLetter();
  const auto letters = slotLetters();
  const bool fixedSlot1 = letters[1] == "A";
  EXPECT_TRUE(fixedSlot1 || letters[2] == "T");
  // Slot 1 wanted A, which sat in slot 2: slot 2 gave it up and X came back to the tray.
  // Slot 2 wanted T, free in the tray: A stayed in slot 1's neighbour and A went back.
  if (fixedSlot1) {
    EXPECT_EQ(letters, (std::vector<std::string>{"C", "A", ""}));
    EXPECT_EQ(button(3).txtChar->text, "X");
  } else {
    EXPECT_EQ(letters, (std::vector<std::string>{"C", "", "T"}));
    EXPECT_EQ(button(3).txtChar->text, "X");
    EXPECT_EQ(button(1).txtChar->text, "A");
  }
  expectDistinctSources();
  // The level can still be solved.
  EXPECT_FALSE(slots().isAnswerPanelFull());
}

TEST_F(WordPanels, RevealThatFillsTheLastSlotChecksTheAnswer) {
  deal("CAT", {"C", "A", "T"});
  put(0);
  put(1);
  tray().RevealLetter();
  EXPECT_EQ(slotLetters(), (std::vector<std::string>{"C", "A", "T"}));
  EXPECT_EQ(ui().currentLevel, 2);
  EXPECT_TRUE(windows.levelCompleteScreen->activeSelf());
}

TEST_F(WordPanels, UnknownTrayIdGivesNothingBack) {
  deal("CAT", {"C", "A", "T"});
  put(0);
  tray().ResetInputChar(99);
  EXPECT_TRUE(button(0).isEmpty());
}

}  // namespace mg

namespace mg {

// The fillers come from the player's own alphabet, accented letters included, so an
// accented letter in the tray does not give the answer away; English keeps A-Z.
TEST_F(WordPanels, FillersComeFromTheLanguagesAlphabet) {
  struct Case {
    const char* lang;
    std::vector<std::string> accented;
  } cases[] = {
      {"EN", {}},
      {"FR", {"À", "Â", "Æ", "Ç", "É", "È", "Ê", "Ë", "Î", "Ï", "Ô", "Œ", "Ù", "Û", "Ü", "Ÿ"}},
      {"DE", {"Ä", "Ö", "Ü"}},
      {"IT", {"À", "È", "É", "Ì", "Ò", "Ó", "Ù"}},
      {"ES", {"Á", "É", "Í", "Ñ", "Ó", "Ú", "Ü"}},
      {"SV", {"Å", "Ä", "Ö"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    LocalizationManager::Instance().SetLanguage(c.lang);
    std::set<std::string> alphabet(c.accented.begin(), c.accented.end());
    for (char l = 'A'; l <= 'Z'; ++l) alphabet.insert(std::string(1, l));
    std::set<std::string> fillers;
    // A one-letter answer, as Swedish "Ö": every other tray letter is a filler.
    const std::string answer = c.accented.empty() ? "Q" : c.accented.back();
    for (int deal = 0; deal < 60; ++deal) {
      tray().PrepareInputPanel(answer);
      bool answerSeen = false;
      for (InputChar* b : tray().puzzleCharaterButtons) {
        const std::string letter = b->txtChar->text;
        if (letter == answer && !answerSeen) {
          answerSeen = true;
          continue;
        }
        EXPECT_TRUE(alphabet.count(letter)) << "not of the alphabet: " << letter;
        fillers.insert(letter);
      }
      EXPECT_TRUE(answerSeen);
    }
    for (const auto& a : c.accented) EXPECT_TRUE(fillers.count(a)) << a << " never drawn as a filler";
  }
}

}  // namespace mg
