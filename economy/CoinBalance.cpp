#include "economy/CoinBalance.h"

#include "audio/AudioController.h"
#include "economy/CurrencyManager.h"
#include "engine/Motion.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"

namespace mg {

void CoinBalance::onEnable() {
  balanceLink_ = EventLink(CurrencyManager::OnCoinBalanceUpdated, [this](int b) { OnCoinBalanceUpdated(b); });
  callLater("UpdateCoinBalance", 0.1);
}

void CoinBalance::onDisable() { balanceLink_.reset(); }

void CoinBalance::UpdateCoinBalance() { show(CurrencyManager::Instance().GetCoinBalance()); }

void CoinBalance::OnCoinBalanceUpdated(int balance) {
  // A newer balance replaces a count-up still running, which would otherwise land on the
  // balance it was started for and leave the counter showing a sum the wallet no longer has.
  stopSequence("CountUp");
  startSequence("CountUp", CountUp(balance));
}

Sequence CoinBalance::CountUp(int target) {
  const CoinFormat f = format();
  int shown = txtCoinBalance ? f.parse(txtCoinBalance->text) : 0;
  if (target <= shown) {
    show(target);  // decreases are shown at once
    co_return;
  }
  AudioController::Instance().PlayCoinRewardSound();
  if (motion::reduced()) {  // calm motion: the new sum at once, no coins flying
    show(target);
    co_return;
  }
  if (coinParticle) coinParticle->setActive(true);
  int steps = kSteps;
  int increment = (target - shown) / kSteps;
  if (increment < 1) {
    steps = kSmallSteps;
    increment = 1;
  }
  for (int i = 1; i < steps; ++i) {
    shown += increment;
    show(shown);
    co_await endOfFrame();
  }
  show(target);
}

void CoinBalance::show(int value) {
  if (txtCoinBalance) txtCoinBalance->text = format().format(value);
}

CoinFormat CoinBalance::format() const { return CoinFormat::forSystemLanguage(Platform::current().systemLanguage()); }

const MethodTable& CoinBalance::methods() const {
  static const MethodTable t = MethodTable().call("UpdateCoinBalance", &CoinBalance::UpdateCoinBalance);
  return t;
}

// The new object starts without a subscription; remap later redirects the two copied pointers.
std::unique_ptr<Component> CoinBalance::clone() const {
  auto copy = std::make_unique<CoinBalance>();
  copy->txtCoinBalance = txtCoinBalance;
  copy->coinParticle = coinParticle;
  return copy;
}

void CoinBalance::remap(const CloneMap& map) {
  map.fix(txtCoinBalance);
  map.fix(coinParticle);
}

}  // namespace mg
