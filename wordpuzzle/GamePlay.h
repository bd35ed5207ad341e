#pragma once
#include <memory>

#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "wordpuzzle/Level.h"

namespace mg {

class AnswerChar;
class AnswerPanel;
class InputChar;
class InputPanel;
class Label;
class LevelReader;
class SceneObject;

// Runs the word-puzzle play screen ("GameScreen"): loads the level 0.1 s after the
// screen opens, moves letters between tray and slots, checks the answer when the slots
// are full, runs the first-level tutorial and leaves for the home screen.
class GamePlay : public Singleton<GamePlay> {
 public:
  SceneObject* btnBack = nullptr;
  SceneObject* header = nullptr;
  LevelReader* levelReader = nullptr;
  AnswerPanel* answerPanel = nullptr;
  InputPanel* inputPanel = nullptr;
  static inline std::shared_ptr<Level> thisLevel;  // none while no level is playable
  SceneObject* helpPanel = nullptr;
  Label* txtLevel = nullptr;
  bool isHelpActive = false;
  bool isHelpLevel = false;
  int currentHelpStep = 0;

  static constexpr const char* kHelpShownKey = "HelpShown";

  // The play screen sits on a window that starts switched off, where the base lookup
  // cannot see it; this one also searches switched-off objects.
  static GamePlay& Instance();

  void LoadLevel();
  void CheckForHelp();
  void AddCharacterToAnswer(InputChar* inputChar);
  void RemoveCharacterFromAnswer(AnswerChar* answerChar);
  void VerifyAnswer();
  void OnBackButtonPressed();
  Sequence DisableGamePlayScreen();
  void ActivateHomeScreen();

  // The level on screen has been solved; taps wait for the next level.
  bool isLevelSolved() const { return levelSolved_; }
  // The word that solved the level on screen: its answer or the accepted alternative the
  // player entered (the level-complete screen spells what the player typed); empty before.
  const std::string& solvedWord() const { return solvedWord_; }

  void onEnable() override;
  void onDestroy() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "GamePlay"; }

 private:
  bool levelSolved_ = false;
  std::string solvedWord_;
  bool leaving_ = false;
};

}  // namespace mg
