#include "grid/LevelComplete.h"

#include "audio/AudioController.h"
#include "audio/BGMusic.h"
#include "economy/CurrencyManager.h"
#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "grid/GridManager.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "services/AdManager.h"
#include "services/GoogleController.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "stats/StatsScreen.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"

namespace mg {

namespace {

// A string-table text with "{0}" replaced by `value`, shown in capitals as the screen's
// other texts are.
std::string filled(const char* tag, const std::string& value) {
  const std::string text = LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or("{0}");
  return toUpperText(LocalizationExtention::replaceAll(text, "{0}", value));
}

// The level-complete tiles: one per character of `text`, on the answer panel.
void prepareTiles(AnswerPanel* panel, const std::string& text) {
  if (panel)
    panel->PrepareAnswerPanel(text);
  else
    Log::warning("grid: the level-complete screen has no tile row; the text is not shown");
}

}  // namespace

// Key 3 of 12 gives 0.25; an empty ladder gives 0 instead of a division by zero.
float LevelComplete::progressShare(int key, int keyMax) {
  if (keyMax <= 0) return 0;
  return (1.0f / static_cast<float>(keyMax)) * static_cast<float>(key);
}

// The cast cuts the fraction off: a share of 0.667 reads "66%".
std::string LevelComplete::percentText(float s) { return std::to_string(static_cast<int>(s * 100.0f)) + "%"; }

std::pair<std::string, std::string> LevelComplete::scoreTexts(const BoardScore& score) {
  std::string line, best;
  if (score.seconds >= 0) {
    line = filled("txtTime", statsTimeText(score.seconds));
    if (score.bestSeconds) best = filled("txtBestTime", statsTimeText(*score.bestSeconds));
  } else if (score.moves >= 0) {
    line = filled("txtMoves", std::to_string(score.moves));
    if (score.bestMoves) best = filled("txtBestMoves", std::to_string(*score.bestMoves));
  }
  if (score.newBest) best = filled("txtNewBest", "");
  return {line, best};
}

void LevelComplete::showScore(const BoardScore& score) {
  const auto [line, best] = scoreTexts(score);
  if (txtScore) {
    txtScore->text = line;
    txtScore->object().setActive(!line.empty());
  }
  if (txtBest) {
    txtBest->text = best;
    txtBest->object().setActive(!best.empty());
  }
}

float LevelComplete::share() const {
  // A word level shows how much of its episode is done, a number the player can relate to.
  if (!forGrid_) return UIController::Instance().solvedEpisodeShare();
  const GridManager& gm = GridManager::Instance();
  // The last level of a ladder moves it no further; its completion reads 100 %.
  if (gm.isLastLevel()) return 1.0f;
  return progressShare(gm.key(), gm.keyMax());
}

std::string LevelComplete::tilesText() const {
  if (forGrid_) return GridManager::Instance().SizeTxt();
  const std::string& solved = GamePlay::Instance().solvedWord();
  if (!solved.empty()) return solved;
  return GamePlay::thisLevel ? GamePlay::thisLevel->answer : std::string();
}

void LevelComplete::onStart() {
  if (imgProgressCircle) imgProgressCircle->fillAmount = share();
}

void LevelComplete::onEnable() {
  forGrid_ = UIController::Instance().completion() == UIController::Completion::GridLevel;
  BoardScore score;
  {
    // The ladder's advance and the reward are stored at once, with the word position when
    // a word level opened this screen; the counter shows the coins later (AddCoinReward).
    // A grid level's statistics (the win, its time, the best, the day) go in the same action.
    StoreAction level(runtime().store());
    if (forGrid_) {
      GridManager::Instance().NextLevel();
      score = GridManager::Instance().RecordWin();
    }
    pays_ = forGrid_ || UIController::Instance().lastCompletionPays();
    if (pays_) CurrencyManager::Instance().BankCoinBalance(kCoinReward);
  }
  showScore(score);
  if (txtReward) {
    txtReward->text = filled("txtRewardCoins", std::to_string(kCoinReward));
    txtReward->object().setActive(pays_);
  }
  if (!AdManager::Instance().isInterstitialAvailable()) AdManager::Instance().LoadInterstitial();
  callLater("LevelCompleteAnimation", 0.1);
}

void LevelComplete::onDisable() {
  if (imgProgressCircle) imgProgressCircle->object().setActive(false);
  if (txtLevelProgress) txtLevelProgress->object().setActive(false);
  if (txtProgressCaption) txtProgressCaption->object().setActive(false);
  if (coinFlights)
    for (size_t i = 0; i < coinFlights->childCount(); ++i) coinFlights->child(i).destroy();
  BGMusic::Instance().ResumeBgMusic();
}

void LevelComplete::LevelCompleteAnimation() {
  BGMusic::Instance().PauseBgMusic();
  if (header)
    if (auto* clips = header->get<ClipPlayer>()) clips->trigger("Enter");
  prepareTiles(answerPanel, tilesText());
  callLater("ActivateLevelCompleteContent", 0.2);
}

void LevelComplete::ActivateLevelCompleteContent() {
  if (levelcompleteContent) levelcompleteContent->setActive(true);
  AudioController::Instance().PlayLevelCompleteSound();
  callLater("ShowLevelProgressAnimation", 0.7);
  callLater("AddCoinReward", 1.0);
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
  if (txtProgressCaption) {
    txtProgressCaption->text = filled(forGrid_ ? "txtProgressLadder" : "txtProgressEpisode", "");
    txtProgressCaption->object().setActive(true);
  }
  while (target > imgProgressCircle->fillAmount) {
    imgProgressCircle->fillAmount += kCircleStep;
    co_await nextPhysicsStep();
  }
}

void LevelComplete::AddCoinReward() {
  if (pays_) {
    CurrencyManager::Instance().AnnounceCoinBalance();
    flyCoins();
  }
  callLater("CleanCache", 0.3);
}

// The reward is seen going where it is counted: a few coins leave the reward line one
// after another and glide to the coin counter, where each one vanishes.
void LevelComplete::flyCoins() {
  if (!coinTemplate || !coinFlights || !coinCounter || !txtReward) return;
  const Box* layer = coinFlights->get<Box>();
  const Box* from = txtReward->object().get<Box>();
  const Box* to = coinCounter->get<Box>();
  if (!layer || !from || !to) return;
  const Rect l = layer->worldRect(), a = from->worldRect(), b = to->worldRect();
  // Positions in the flight layer, anchored at its bottom-left corner.
  const Vec2 start{a.x + a.w / 2 - l.x, a.y + a.h / 2 - l.y};
  const Vec2 end{b.x + b.h / 2 - l.x, b.y + b.h / 2 - l.y};  // over the counter's coin icon
  for (int i = 0; i < kCoinFlights; ++i) {
    SceneObject& coin = coinTemplate->clone(*coinFlights, "coin-" + std::to_string(i));
    coin.setActive(true);
    Box* box = coin.get<Box>();
    Visual* look = coin.get<Picture>();
    if (!box || !look) continue;
    box->anchorMin = box->anchorMax = {0, 0};
    box->anchoredPosition = start;
    // A fade to the alpha it has only waits: the coin's turn to leave.
    fadeTo(*look, look->alpha(), kCoinFlightGap * i, [box, end, &coin] {
      moveTo(*box, end, kCoinFlightSeconds, [&coin] { coin.destroy(); });
    });
  }
}

void LevelComplete::CleanCache() { UIController::Instance().ClearCache(); }

void LevelComplete::OnContinueButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  if (answerPanel) answerPanel->Clear();
  // While the stored value is 0 or absent, the review call takes the ad's place and play goes on
  // at once.
  if (runtime().store().getInt("reviewShow", 0) == 0) {
    GoogleController::Instance().ReviewManagerShow();
  } else if (AdManager::Instance().isInterstitialAvailable()) {
    // Disabled until the ad finishes, so a second press cannot subscribe and show again.
    if (btnLevelComplete) btnLevelComplete->interactable = false;
    // Subscribed before ShowInterstitial(), so a finish event raised during that call is not
    // missed.
    interstitialLink_ =
        EventLink(AdManager::OnInterstitialFinishedEvent, [this](bool obj) { AdManager_OnInterstitialFinishedEvent(obj); });
    AdManager::Instance().ShowInterstitial();
    // The finish handler calls goOn(); falling through here would advance the game twice.
    return;
  }
  goOn();
}

void LevelComplete::AdManager_OnInterstitialFinishedEvent(bool obj) {
  (void)obj;  // the game goes on whether or not the ad was shown
  // Dropped after one use, so ads shown elsewhere later do not advance this screen.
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
    GamePlay::Instance().LoadLevel();
    if (UIController::Instance().lastCompletionFinishedAll()) showEverythingFinished();
  }
  UIExtentions::Deactivate(&object());
}

// After the last level of the last episode: the episode list, where any level can be
// played again, with a message that every episode is finished. The last level is dealt
// again beneath them.
void LevelComplete::showEverythingFinished() {
  UIController& ui = UIController::Instance();
  UIExtentions::Activate(ui.episodeScreen);
  const LocalizationManager& strings = LocalizationManager::Instance();
  ui.ShowMessage(strings.GetLocalizedTextForTag("txtAllEpisodesDoneTitle").value_or(""),
                 strings.GetLocalizedTextForTag("txtAllEpisodesDone").value_or(""));
}

const MethodTable& LevelComplete::methods() const {
  // The names must match the strings given to callLater() and startSequence(); the circle
  // animation is registered as a sequence because it is a coroutine.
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
