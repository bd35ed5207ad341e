#pragma once
#include <string>
#include <vector>

#include "engine/ClipPlayer.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "tests/game/GameFixture.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"
#include "wordpuzzle/LevelInfo.h"
#include "wordpuzzle/LevelReader.h"

namespace mg {

// The real scene with the word puzzle's play screen at hand.
class WordFixture : public GameFixture {
 protected:
  WordFixture() { Log::setQuiet(true); }
  ~WordFixture() override { Log::setQuiet(false); }

  // A returning English player; `helpSeen` skips the tutorial.
  void startPlayer(bool helpSeen) {
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
    store.setString("currentLangCode", "EN");
    if (helpSeen) store.setInt("HelpShown", 1);
    start();
  }
  UIController& ui() { return UIController::Instance(); }
  // The English answer of the first shipped level, the one a new player meets first, and
  // its letters one by one.
  std::string firstAnswer() {
    const auto episode = LevelInfo::load(&assets, 1);
    const Level* level = episode ? episode->findLevel("1") : nullptr;
    const LocalizedAnswer* answer = level ? level->answerFor("EN") : nullptr;
    EXPECT_NE(answer, nullptr) << "the shipped episode 1 has no English level 1";
    return answer ? answer->answer : std::string();
  }
  std::vector<std::string> firstLetters() {
    std::vector<std::string> out;
    for (char c : firstAnswer()) out.emplace_back(1, c);
    return out;
  }
  GamePlay& play() { return *windows.gameScreen->get<GamePlay>(); }
  AnswerPanel& slots() { return *play().answerPanel; }
  InputPanel& tray() { return *play().inputPanel; }

  // Opens the play screen as the home screen's play button does; the level loads 0.1 s later.
  void openPlay() {
    UIExtentions::Activate(windows.gameScreen);
    step(0.2);
  }
  std::vector<std::string> trayShown() {
    std::vector<std::string> out;
    for (InputChar* b : tray().puzzleCharaterButtons) out.push_back(b->isDeactivated() ? "~" : b->txtChar->text);
    return out;
  }
  std::vector<std::string> slotLetters() {
    std::vector<std::string> out;
    for (AnswerChar* s : slots().answerChars) out.push_back(s->txtChar->text);
    return out;
  }
  InputChar* trayButtonShowing(const std::string& letter) {
    for (InputChar* b : tray().puzzleCharaterButtons)
      if (!b->isDeactivated() && b->txtChar->text == letter) return b;
    return nullptr;
  }
  // Taps tray buttons through the real input path, waiting out the touch gate each time.
  void tapLetters(const std::string& word) {
    for (char c : word) {
      InputChar* b = trayButtonShowing(std::string(1, c));
      ASSERT_NE(b, nullptr) << "no tray button shows " << c;
      ASSERT_TRUE(tap(b->object()));
      step(0.3);
    }
  }
  void tapSlot(int i) {
    ASSERT_TRUE(tap(slots().answerChars[static_cast<size_t>(i)]->object()));
    step(0.3);
  }
  int oneShots() { return static_cast<int>(audio.oneShots.size()); }
};

}  // namespace mg
