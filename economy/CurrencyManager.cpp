/*
 * Keeps the player's coins: it loads the balance from the store, changes it, and writes it back at
 * once. Each change follows the same order of memory, store, statistics and then the update event,
 * so listeners see a balance already saved to the store. Finished rewarded ads feed in through an
 * event link held only while the component is enabled.
 */
#include "economy/CurrencyManager.h"

#include <limits>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "services/AdManager.h"
#include "stats/Statistics.h"

namespace mg {

namespace {
constexpr const char* kBalanceKey = "coinBalance";
}

void CurrencyManager::onCreate() {
  // No registration here: the first Instance() registers this wallet.
  coinBalance = runtime().store().getInt(kBalanceKey, InitialCoinBalance);
  // The saturating sums below need a balance of at least 0, since the maximum minus a negative
  // number would overflow.
  if (coinBalance < 0) {
    Log::warning("coinBalance in the store is negative (" + std::to_string(coinBalance) + "); starting from 0");
    coinBalance = 0;
  }
}

void CurrencyManager::onEnable() {
  rewardedLink_ = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool done) { OnRewardedFinished(done); });
}

void CurrencyManager::onDisable() { rewardedLink_.reset(); }

int CurrencyManager::priceFor(CoinUsePurpose purpose) const {
  switch (purpose) {
    case CoinUsePurpose::REFRASH_GAME: return refrashGameCoinPrice;
    case CoinUsePurpose::SEARCH_ITEM: return searchItemCoinPrice;
    case CoinUsePurpose::VIEW_ITEM: return viewItemCoinPrice;
    case CoinUsePurpose::REVEAL_LETTER: return revealLetterCoinPrice;
    case CoinUsePurpose::REMOVE_LETTERS: return removeExtraLetterCoinPrice;
    case CoinUsePurpose::NOT_SPECIFIED: return 0;
  }
  // Reached only by a value outside the enumeration, which costs nothing.
  return 0;
}

void CurrencyManager::AddCoinBalance(int coinBalanceToIncrease) {
  if (coinBalanceToIncrease < 0) {
    Log::warning("AddCoinBalance ignores a negative amount: " + std::to_string(coinBalanceToIncrease));
    return;
  }
  BankCoinBalance(coinBalanceToIncrease);
  AnnounceCoinBalance();
}

// Adds coins without raising the event, so a caller can bank a reward first and let counters move
// later through AnnounceCoinBalance.
void CurrencyManager::BankCoinBalance(int coinBalanceToIncrease) {
  if (coinBalanceToIncrease < 0) return;
  // Saturates instead of wrapping into a negative balance.
  const int room = std::numeric_limits<int>::max() - coinBalance;
  // With 10 coins of room left, adding 25 adds 10 and stops at the largest int.
  coinBalance += coinBalanceToIncrease > room ? room : coinBalanceToIncrease;
  store();
  Statistics::Instance().recordCoinsEarned(coinBalanceToIncrease);
}

void CurrencyManager::ReturnCoins(int coins) {
  if (coins < 0) {
    Log::warning("ReturnCoins ignores a negative amount: " + std::to_string(coins));
    return;
  }
  const int room = std::numeric_limits<int>::max() - coinBalance;
  coinBalance += coins > room ? room : coins;
  store();
  // Recorded as returned rather than earned, so giving coins back does not count as income.
  Statistics::Instance().recordCoinsReturned(coins);
  OnCoinBalanceUpdated.raise(coinBalance);
}

void CurrencyManager::AnnounceCoinBalance() { OnCoinBalanceUpdated.raise(coinBalance); }

bool CurrencyManager::deductBalance(int coinBalanceToDeduct) {
  // Refusal changes nothing and raises no event. A price equal to the balance is accepted and
  // leaves 0.
  if (coinBalanceToDeduct < 0 || coinBalanceToDeduct > coinBalance) return false;
  coinBalance -= coinBalanceToDeduct;
  store();
  Statistics::Instance().recordCoinsSpent(coinBalanceToDeduct);
  OnCoinBalanceUpdated.raise(coinBalance);
  return true;
}

void CurrencyManager::OnRewardedFinished(bool isCompleted) {
  // An ad that was not completed pays nothing.
  if (isCompleted) AddCoinBalance(watchVideoRewardCoins);
}

void CurrencyManager::store() { runtime().store().setInt(kBalanceKey, coinBalance); }

}  // namespace mg
