/*
 * Passes requests from the grid games straight to the singletons that own screens, coins, ads,
 * music and the word puzzle, and keeps no state of its own. Where a scene object may be absent,
 * the function checks it first and then skips, logs or falls back. The remaining logic is a price
 * lookup by purpose and the fraction of the word ladder reached.
 */
#include "grid/GridLinks.h"

#include "audio/AudioController.h"
#include "audio/BGMusic.h"
#include "economy/CurrencyManager.h"
#include "economy/GetMoreCoins.h"
#include "engine/Log.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "services/GoogleController.h"
#include "shell/HomeScreen.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"

namespace mg::gridlinks {

// Ask once per tap and keep the answer: a yes closes the gate, so a second call for the same tap
// can be refused.
bool canInput() { return InputManager::Instance().canInput(0.25f, true); }

void activate(SceneObject* window) {
  if (window) UIExtentions::Activate(window);
}

void deactivate(SceneObject* window) {
  if (window) UIExtentions::Deactivate(window);
}

void openLevelCompleteForGrid() { UIController::Instance().OnGridLevelCompleted(); }

// `method` goes to the home screen alone. In the fallback it is dropped and the game screen is
// activated directly.
void leaveHomeFor(const std::string& method) {
  SceneObject* home = UIController::Instance().homeScreen;
  HomeScreen* screen = home ? home->get<HomeScreen>() : nullptr;
  if (!screen) {
    Log::error("grid: no home screen to leave; the game screen opens at once");
    activate(UIController::Instance().gameManagerScreen);
    return;
  }
  screen->DisableHomeScreen(method);
}

void clearCache() { UIController::Instance().ClearCache(); }

int coinBalance() { return CurrencyManager::Instance().GetCoinBalance(); }
bool deductBalance(int coins) { return CurrencyManager::Instance().deductBalance(coins); }
void addCoinBalance(int coins) { CurrencyManager::Instance().AddCoinBalance(coins); }

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a purpose is added. The last return covers a value outside the enum.
int price(CoinUsePurpose purpose) {
  const CurrencyManager& wallet = CurrencyManager::Instance();
  switch (purpose) {
    case CoinUsePurpose::REFRASH_GAME: return wallet.refrashGameCoinPrice;
    case CoinUsePurpose::SEARCH_ITEM: return wallet.searchItemCoinPrice;
    case CoinUsePurpose::VIEW_ITEM: return wallet.viewItemCoinPrice;
    case CoinUsePurpose::REVEAL_LETTER: return wallet.revealLetterCoinPrice;
    case CoinUsePurpose::REMOVE_LETTERS: return wallet.removeExtraLetterCoinPrice;
    case CoinUsePurpose::NOT_SPECIFIED: return 0;
  }
  return 0;
}

SceneObject* walletObject() { return &CurrencyManager::Instance().object(); }

// The purpose is set after activation, so code that runs while the popup opens cannot rely on it
// yet.
void openGetMoreCoins(CoinUsePurpose purpose) {
  SceneObject* popup = UIController::Instance().getMoreCoinsPopup;
  if (!popup) return;
  activate(popup);
  if (auto* offer = popup->get<GetMoreCoins>()) offer->SetCoinUsePurpose(purpose);
}

// Returned by reference: a handler added here sits on the ad manager's own event, next to its
// other listeners.
Event<bool>& rewardedFinished() { return AdManager::OnRewardedFinishedEvent; }
Event<bool>& interstitialFinished() { return AdManager::OnInterstitialFinishedEvent; }
bool isRewardedAvailable() { return AdManager::Instance().isRewardedAvailable(); }
void showRewarded() { AdManager::Instance().ShowRewarded(); }
bool isInterstitialAvailable() { return AdManager::Instance().isInterstitialAvailable(); }
void loadInterstitial() { AdManager::Instance().LoadInterstitial(); }
void showInterstitial() { AdManager::Instance().ShowInterstitial(); }

// GridManager::LoadLevel sends the same entry itself, so calling this for that start as well would
// log it twice.
void levelStarted(GridManager::Type type, GridSize size) {
  AnalyticManager::Instance().SetLog(std::string(GridManager::TypeName(type)), {size.x, size.y});
}

void requestReview() { GoogleController::Instance().ReviewManagerShow(); }

void pauseMusic() { BGMusic::Instance().PauseBgMusic(); }
void resumeMusic() { BGMusic::Instance().ResumeBgMusic(); }
void playLevelCompleteSound() { AudioController::Instance().PlayLevelCompleteSound(); }

std::string solvedWord() { return GamePlay::thisLevel ? GamePlay::thisLevel->answer : std::string(); }

// Episodes count from 1. With 10 levels in each of 5 episodes, episode 3 level 4 gives 10 * 2 + 4
// = 24 of 50, so 0.48. An empty ladder gives 0 rather than a division by zero.
float wordShare() {
  const UIController& ui = UIController::Instance();
  const int total = ui.levelsPerEpisode * ui.totalEpisodes;
  if (total <= 0) return 0;
  const int furthest = ui.levelsPerEpisode * (ui.currentProgressEpisode - 1) + ui.currentProgressLevel;
  return (1.0f / static_cast<float>(total)) * static_cast<float>(furthest);
}

void loadNextWordLevel() { GamePlay::Instance().LoadLevel(); }

void prepareTiles(AnswerPanel* panel, const std::string& text) {
  if (panel)
    panel->PrepareAnswerPanel(text);
  else
    Log::warning("grid: the level-complete screen has no tile row; the text is not shown");
}

void clearTiles(AnswerPanel* panel) {
  if (panel) panel->Clear();
}

}  // namespace mg::gridlinks
