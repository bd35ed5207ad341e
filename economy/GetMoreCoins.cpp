#include "economy/GetMoreCoins.h"

#include "economy/CurrencyManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "grid/GridManager.h"
#include "services/AdManager.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputPanel.h"

namespace mg {

void GetMoreCoins::onEnable() {
  // Joins after the wallet, which joined when the scene started: the wallet pays first.
  rewardedLink_ = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool done) { OnRewardedFinished(done); });
}

void GetMoreCoins::onDisable() {
  rewardedLink_.reset();
  purpose = CoinUsePurpose::NOT_SPECIFIED;
}

void GetMoreCoins::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  close();
}

void GetMoreCoins::OnWatchVideoButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  // When no video is available, the facade shows its own message.
  if (AdManager::Instance().isRewardedAvailable()) AdManager::Instance().ShowRewarded();
}

void GetMoreCoins::OnRewardedFinished(bool isCompleted) {
  if (!isCompleted) return;
  CurrencyManager& wallet = CurrencyManager::Instance();
  const int balance = wallet.GetCoinBalance();
  switch (purpose) {
    case CoinUsePurpose::REVEAL_LETTER:
    case CoinUsePurpose::REMOVE_LETTERS: {
      const bool reveal = purpose == CoinUsePurpose::REVEAL_LETTER;
      if (balance < (reveal ? wallet.revealLetterCoinPrice : wallet.removeExtraLetterCoinPrice)) return;
      // The tray opens its offer again; the price is taken there.
      if (InputPanel* tray = GamePlay::HasInstance() ? GamePlay::Instance().inputPanel : nullptr) {
        if (reveal)
          tray->OpenRevealLetterOffer();
        else
          tray->OpenRemoveLettersOffer();
      }
      close();
      return;
    }
    case CoinUsePurpose::REFRASH_GAME:
      if (balance < wallet.refrashGameCoinPrice) return;
      wallet.deductBalance(wallet.refrashGameCoinPrice);
      GridManager::Instance().RefrashGame();
      close();
      return;
    case CoinUsePurpose::SEARCH_ITEM:
      if (balance < wallet.searchItemCoinPrice) return;
      wallet.deductBalance(wallet.searchItemCoinPrice);
      GridManager::Instance().SearchItem();
      close();
      return;
    case CoinUsePurpose::VIEW_ITEM:
      if (balance < wallet.viewItemCoinPrice) return;
      wallet.deductBalance(wallet.viewItemCoinPrice);
      GridManager::Instance().ViewItem();
      close();
      return;
    case CoinUsePurpose::NOT_SPECIFIED:
      return;
  }
  Log::warning("GetMoreCoins: unknown purpose " + std::to_string(static_cast<int>(purpose)));
}

void GetMoreCoins::close() { UIExtentions::Deactivate(&object()); }

const MethodTable& GetMoreCoins::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnCloseButtonPressed", &GetMoreCoins::OnCloseButtonPressed)
                                   .call("OnWatchVideoButtonPressed", &GetMoreCoins::OnWatchVideoButtonPressed);
  return t;
}

}  // namespace mg
