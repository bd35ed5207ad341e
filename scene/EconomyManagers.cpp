#include "economy/CurrencyManager.h"
#include "economy/SessionManager.h"
#include "scene/Windows.h"
#include "scene/designer/EconomyValues.h"
#include "stats/Statistics.h"

namespace mg {

void addEconomyManagers(SceneContext& ctx) {
  namespace values = designer::economy;
  // The wallet on an object of its own: rewarded flows switch that object off.
  auto& wallet = ctx.managers.addChild("CurrencyManager").add<CurrencyManager>();
  wallet.InitialCoinBalance = values::initialCoinBalance;
  wallet.revealLetterCoinPrice = values::revealLetterCoinPrice;
  wallet.removeExtraLetterCoinPrice = values::removeExtraLetterCoinPrice;
  wallet.watchVideoRewardCoins = values::watchVideoRewardCoins;
  wallet.refrashGameCoinPrice = values::refrashGameCoinPrice;
  wallet.searchItemCoinPrice = values::searchItemCoinPrice;
  wallet.viewItemCoinPrice = values::viewItemCoinPrice;

  ctx.managers.addChild("SessionManager").add<SessionManager>();
  // Made with the scene, so that the wallet's first count never creates an object while
  // the scene is walked.
  ctx.managers.addChild("Statistics").add<Statistics>();
}

}  // namespace mg
