#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"
#include "engine/Singleton.h"
#include "shell/WindowTable.h"

namespace mg {

// The hub of navigation: holds every window, keeps the stack of open window names that
// the back key walks, and keeps the word puzzle's position and furthest progress.
// Its window references (homeScreen, settingScreen, ...) are the fields of Windows.
class UIController : public Singleton<UIController>, public Windows {
 public:
  // Names of the windows opened through Activate, without duplicates; top last.
  std::vector<std::string> screenStack;

  // Screen height / width; measured when the controller is switched on.
  float screenAspect = 1.775f;
  static inline Event<float> OnScreenAsectDetected;

  // Word-puzzle position (episode, level within it) and furthest progress.
  int currentProgressLevel = 1;
  int currentProgressEpisode = 1;
  int currentEpisode = 1;
  int currentLevel = 1;
  int levelsPerEpisode = 20;
  int totalEpisodes = 12;
  int currentPlayingLevel = 1;  // levelsPerEpisode * (currentEpisode - 1) + currentLevel
  int totalPlayedLevel = 1;     // overall number of the progress before the latest completion

  // The share of all word-puzzle levels that the furthest progress has unlocked; 0 when
  // there are no levels.
  float unlockedShare() const;
  // About the latest solved word level: whether it pays its reward (a first solve, not a
  // replay below the progress nor the finished last level again), whether it was the last
  // level of the last episode, and the share of its episode's levels now solved (all of
  // them once every episode is finished).
  bool lastCompletionPays() const { return lastCompletionPays_; }
  bool lastCompletionFinishedAll() const { return lastCompletionFinishedAll_; }
  float solvedEpisodeShare() const;

  // The screen stack.
  void Push(const std::string& screenName);
  void Pop(const std::string& screenName);
  std::string Peek() const;
  void ProcessBackButton(const std::string& currentScreen);

  // The app goes to the background 0.5 s later; the game keeps its state.
  void QuitGame();
  void QuitGameAfterDelay();

  // A solved word-puzzle level: advances the position, saves the progress, opens the
  // level-complete screen and plays the level-up sound.
  void OnLevelCompleted();
  // A won grid level: only opens the level-complete screen and plays the level-up sound;
  // the word puzzle's position and keys stay as they are.
  void OnGridLevelCompleted();
  // What the level-complete screen completes, set by the opening that shows it.
  enum class Completion { WordLevel, GridLevel };
  Completion completion() const { return completion_; }

  void ShowMessage(const std::string& title, const std::string& message);
  void LoadSelectedLevel(int episodeNumber, int levelNumber);
  void ClearCache();
  void OnLanguageChanged(const std::string& languageCode);

  // The animated close of a window: waits 0.3 s, switches it off and pops its name.
  Sequence DisableWindow(SceneObject* window);
  // True while a window's animated close is under way.
  bool isClosing(const SceneObject* window) const;
  // Drops a close under way (the window was opened again before it ended).
  void cancelClose(SceneObject* window);

  // The store keys of the word-puzzle progress in a language.
  static std::string episodeKey(const std::string& languageCode) { return "currentEpisode_" + languageCode; }
  static std::string levelKey(const std::string& languageCode) { return "currentLevel_" + languageCode; }
  // Set to 1 once the last level of the last episode has been solved in that language.
  static std::string finishedKey(const std::string& languageCode) { return "wordPuzzleFinished_" + languageCode; }

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "UIController"; }

 private:
  void pressLeaveButton(SceneObject* window, const char* buttonName);
  void loadProgress(const std::string& languageCode);
  void showLevelComplete();
  std::string languageCode() const;

  struct Closing {
    SceneObject* window;
    uint64_t ticket;
  };
  std::vector<Closing> closing_;
  Completion completion_ = Completion::WordLevel;
  uint64_t nextTicket_ = 0;
  bool lastCompletionPays_ = false;
  bool lastCompletionFinishedAll_ = false;
  int solvedEpisode_ = 1;
  EventLink languageLink_;
};

}  // namespace mg
