#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "grid/GridManager.h"

namespace mg {

class AnswerPanel;
class Label;
class Picture;
class PushButton;
class SceneObject;

// The level-complete screen: shows the won grid size (or the solved word) as tiles,
// fills the progress circle to the share of the ladder unlocked, pays the reward, and
// on Continue shows the review prompt once or an interstitial before the next level.
class LevelComplete : public Component {
 public:
  SceneObject* header = nullptr;
  SceneObject* levelcompleteContent = nullptr;
  AnswerPanel* answerPanel = nullptr;
  Picture* imgProgressCircle = nullptr;
  Label* txtLevelProgress = nullptr;
  PushButton* btnLevelComplete = nullptr;
  // The won board's time or moves, and the best for its kind and size (or "new best").
  Label* txtScore = nullptr;
  Label* txtBest = nullptr;
  // What the percentage is a share of, shown beside it.
  Label* txtProgressCaption = nullptr;
  // The reward ("+10 COINS"), and the coins that fly from it to the screen's coin
  // counter when it is paid: clones of `coinTemplate` in `coinFlights`.
  Label* txtReward = nullptr;
  SceneObject* coinTemplate = nullptr;
  SceneObject* coinFlights = nullptr;
  SceneObject* coinCounter = nullptr;

  static constexpr int kCoinReward = 10;
  static constexpr float kCircleStep = 0.003f;
  // The coins of the reward: this many, each leaving this long after the one before and
  // reaching the counter this long after it left.
  static constexpr int kCoinFlights = 4;
  static constexpr double kCoinFlightGap = 0.08;
  static constexpr double kCoinFlightSeconds = 0.5;

  // Whether this opening completes a grid level (else a word level), as the screen
  // controller's opening said.
  bool forGrid() const { return forGrid_; }

  // Share of the ladder unlocked, in 32-bit floating point: (1 / max) × key.
  static float progressShare(int key, int keyMax);
  static std::string percentText(float share);
  // The two score lines of a board, in the current language; empty when it measured
  // nothing.
  static std::pair<std::string, std::string> scoreTexts(const BoardScore& score);

  void LevelCompleteAnimation();
  void ActivateLevelCompleteContent();
  void ShowLevelProgressAnimation();
  Sequence AnimateProgressCircle();
  void AddCoinReward();
  void CleanCache();
  void OnContinueButtonPressed();
  void AdManager_OnInterstitialFinishedEvent(bool obj);

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "LevelComplete"; }

 private:
  float share() const;
  std::string tilesText() const;
  void goOn();
  void showEverythingFinished();
  void showScore(const BoardScore& score);
  void flyCoins();
  bool forGrid_ = true;
  bool pays_ = false;  // this opening banked the reward; the counter is told at 1.3 s
  EventLink interstitialLink_;
};

}  // namespace mg
