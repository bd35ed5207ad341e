#pragma once
#include <string>
#include <string_view>

#include "economy/CoinUsePurpose.h"
#include "engine/Event.h"
#include "grid/GridManager.h"

namespace mg {
class SceneObject;
}

// The grid games' calls into the other subsystems (screen controller, touch gate,
// wallet, ads, analytics, review prompt, music, answer tiles, word puzzle), in one place.
namespace mg::gridlinks {

// The touch gate with the game's one setting: 0.25 s, closing on success.
bool canInput();
void activate(SceneObject* window);
void deactivate(SceneObject* window);

// A grid win opens the level-complete screen without touching the word puzzle.
void openLevelCompleteForGrid();
void leaveHomeFor(const std::string& method);  // HomeScreen::DisableHomeScreen
void clearCache();

// Wallet.
int coinBalance();
bool deductBalance(int coins);
void addCoinBalance(int coins);
int price(CoinUsePurpose purpose);
SceneObject* walletObject();
void openGetMoreCoins(CoinUsePurpose purpose);

// Ads, analytics, review.
Event<bool>& rewardedFinished();
Event<bool>& interstitialFinished();
bool isRewardedAvailable();
void showRewarded();
bool isInterstitialAvailable();
void loadInterstitial();
void showInterstitial();
void levelStarted(GridManager::Type type, GridSize size);
void requestReview();

// Music and sounds.
void pauseMusic();
void resumeMusic();
void playLevelCompleteSound();

// Word puzzle: the solved answer, the share of its ladder unlocked, the next level.
std::string solvedWord();
float wordShare();
void loadNextWordLevel();

}  // namespace mg::gridlinks

namespace mg {
class AnswerPanel;
}

namespace mg::gridlinks {
// The level-complete tiles: one per character of `text`, on the answer panel.
void prepareTiles(AnswerPanel* panel, const std::string& text);
void clearTiles(AnswerPanel* panel);
}  // namespace mg::gridlinks
