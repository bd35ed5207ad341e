#include "grid/LevelComplete.h"

#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "grid/GridLinks.h"
#include "grid/GridManager.h"

namespace mg {

float LevelComplete::progressShare(int key, int keyMax) {
  if (keyMax <= 0) return 0;
  return (1.0f / static_cast<float>(keyMax)) * static_cast<float>(key);
}

std::string LevelComplete::percentText(float s) { return std::to_string(static_cast<int>(s * 100.0f)) + "%"; }

float LevelComplete::share() const {
  if (!forGrid_) return gridlinks::wordShare();
  const GridManager& gm = GridManager::Instance();
  return progressShare(gm.key(), gm.keyMax());
}

std::string LevelComplete::tilesText() const {
  return forGrid_ ? GridManager::Instance().SizeTxt() : gridlinks::solvedWord();
}

void LevelComplete::onStart() {
  if (imgProgressCircle) imgProgressCircle->fillAmount = share();
}

void LevelComplete::onEnable() {
  forGrid_ = gridWin;
  gridWin = false;
  if (!gridlinks::isInterstitialAvailable()) gridlinks::loadInterstitial();
  callLater("LevelCompleteAnimation", 0.1);
}

void LevelComplete::onDisable() {
  if (imgProgressCircle) imgProgressCircle->object().setActive(false);
  if (txtLevelProgress) txtLevelProgress->object().setActive(false);
  gridlinks::resumeMusic();
}

void LevelComplete::LevelCompleteAnimation() {
  gridlinks::pauseMusic();
  if (header)
    if (auto* clips = header->get<ClipPlayer>()) clips->trigger("Enter");
  gridlinks::prepareTiles(answerPanel, tilesText());
  callLater("ActivateLevelCompleteContent", 0.2);
}

void LevelComplete::ActivateLevelCompleteContent() {
  if (levelcompleteContent) levelcompleteContent->setActive(true);
  gridlinks::playLevelCompleteSound();
  callLater("ShowLevelProgressAnimation", 0.7);
  callLater("AddCoinReward", 1.0);
  // A solved word level never moves a grid ladder.
  if (forGrid_) GridManager::Instance().NextLevel();
}

void LevelComplete::ShowLevelProgressAnimation() { startSequence("AnimateProgressCircle"); }

Sequence LevelComplete::AnimateProgressCircle() {
  if (!imgProgressCircle) co_return;
  imgProgressCircle->fillAmount = 0;
  const float target = share();
  imgProgressCircle->object().setActive(true);
  if (txtLevelProgress) {
    txtLevelProgress->text = percentText(target);
    txtLevelProgress->object().setActive(true);
  }
  while (target > imgProgressCircle->fillAmount) {
    imgProgressCircle->fillAmount += kCircleStep;
    co_await nextPhysicsStep();
  }
}

void LevelComplete::AddCoinReward() {
  gridlinks::addCoinBalance(kCoinReward);
  callLater("CleanCache", 0.3);
}

void LevelComplete::CleanCache() { gridlinks::clearCache(); }

void LevelComplete::OnContinueButtonPressed() {
  if (!gridlinks::canInput()) return;
  gridlinks::clearTiles(answerPanel);
  if (runtime().store().getInt("reviewShow", 0) == 0) {
    gridlinks::requestReview();
  } else if (gridlinks::isInterstitialAvailable()) {
    if (btnLevelComplete) btnLevelComplete->interactable = false;
    interstitialLink_ =
        EventLink(gridlinks::interstitialFinished(), [this](bool obj) { AdManager_OnInterstitialFinishedEvent(obj); });
    gridlinks::showInterstitial();
    return;
  }
  goOn();
}

void LevelComplete::AdManager_OnInterstitialFinishedEvent(bool obj) {
  (void)obj;  // the game goes on whether or not the ad was shown
  interstitialLink_.reset();
  if (btnLevelComplete) btnLevelComplete->interactable = true;
  goOn();
}

// The next level of the same kind (or home when the ladder is finished), or the next
// word level after a solved word.
void LevelComplete::goOn() {
  if (forGrid_) {
    GridManager& gm = GridManager::Instance();
    gm.Next();
    // Next() sends the player home when the ladder is finished; no board is dealt then.
    if (!gm.isCallPending("ActivateHomeScreen")) gm.LoadLevel();
  } else {
    gridlinks::loadNextWordLevel();
  }
  gridlinks::deactivate(&object());
}

const MethodTable& LevelComplete::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("LevelCompleteAnimation", &LevelComplete::LevelCompleteAnimation)
                                   .call("ActivateLevelCompleteContent", &LevelComplete::ActivateLevelCompleteContent)
                                   .call("ShowLevelProgressAnimation", &LevelComplete::ShowLevelProgressAnimation)
                                   .call("AddCoinReward", &LevelComplete::AddCoinReward)
                                   .call("CleanCache", &LevelComplete::CleanCache)
                                   .call("OnContinueButtonPressed", &LevelComplete::OnContinueButtonPressed)
                                   .sequence("AnimateProgressCircle", &LevelComplete::AnimateProgressCircle);
  return t;
}

}  // namespace mg
