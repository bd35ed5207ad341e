#pragma once
#include "economy/CoinUsePurpose.h"
#include "engine/Event.h"
#include "engine/Singleton.h"

namespace mg {

// The coin wallet: the balance (stored under "coinBalance"), the hint prices and the
// video payout. It sits on an object of its own: windows that give their own reward for a
// video switch that object off, which stops only the payout.
class CurrencyManager : public Singleton<CurrencyManager> {
 public:
  // Raised after every change of the balance, with the new balance.
  static inline Event<int> OnCoinBalanceUpdated;

  int InitialCoinBalance = 100;
  int revealLetterCoinPrice = 50;
  int removeExtraLetterCoinPrice = 100;
  int watchVideoRewardCoins = 50;
  int refrashGameCoinPrice = 200;
  int searchItemCoinPrice = 100;
  int viewItemCoinPrice = 150;

  int GetCoinBalance() const { return coinBalance; }
  // The price of what `purpose` buys; 0 for NOT_SPECIFIED.
  int priceFor(CoinUsePurpose purpose) const;
  void AddCoinBalance(int coinBalanceToIncrease);
  // Gives back the price of a hint that could not act: the balance as AddCoinBalance,
  // counted as returned rather than earned.
  void ReturnCoins(int coins);
  // Adds and stores the coins now but raises no event: a reward stored together with the
  // progress that earned it, which a screen counts up later with AnnounceCoinBalance().
  void BankCoinBalance(int coinBalanceToIncrease);
  void AnnounceCoinBalance();
  // Takes the coins only when there are enough; false (and no event) otherwise.
  bool deductBalance(int coinBalanceToDeduct);
  // Pays watchVideoRewardCoins for a completed video.
  void OnRewardedFinished(bool isCompleted);

  // Loads the balance. Does not register the instance: Instance() finds it on first use.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  std::string_view className() const override { return "CurrencyManager"; }

 private:
  void store();
  int coinBalance = 0;
  EventLink rewardedLink_;
};

}  // namespace mg
