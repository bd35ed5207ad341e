#include "economy/DailyBonus.h"

#include "economy/BonusLadder.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyBonusDay.h"
#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/PushButton.h"
#include "services/AdManager.h"
#include "shell/InputManager.h"

namespace mg {

void DailyBonus::onEnable() {
  setButtons(BonusLadder::claimable(runtime().store()));
  // This popup's video pays the doubled day, not the wallet's video reward.
  CurrencyManager::Instance().object().setActive(false);
  rewardedLink_ = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool done) { OnRewardedFinished(done); });
  // The attention pulse runs until a doubled claim switches its player off for good.
  if (claim2x)
    if (auto* clips = claim2x->object().get<ClipPlayer>(); clips && clips->enabled() && clips->hasClip("Pulse"))
      clips->play("Pulse");
}

void DailyBonus::onPause(bool paused) {
  if (paused) return;
  // Back from the background with the popup open (a phone that kept the game overnight):
  // the day may have moved on. The roll-over is the same one the session records run on
  // return, and running it twice changes nothing more.
  KeyValueStore& store = runtime().store();
  BonusLadder::rollOver(store);
  setButtons(BonusLadder::claimable(store));
  for (DailyBonusDay* tile : days)
    if (tile) tile->draw();
}

void DailyBonus::onDisable() {
  rewardedLink_.reset();
  if (CurrencyManager::HasInstance()) CurrencyManager::Instance().object().setActive(true);
}

void DailyBonus::OnClaimButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  setButtons(false);
  if (DailyBonusDay* tile = dayOnOffer()) tile->Claim(false);
}

void DailyBonus::OnClaimX2ButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  if (claim2x) claim2x->interactable = false;
  if (AdManager::Instance().isRewardedAvailable()) {
    setButtons(false);
    AdManager::Instance().ShowRewarded();
  } else {
    setButtons(true);
  }
}

void DailyBonus::OnRewardedFinished(bool isCompleted) {
  if (!isCompleted) {
    setButtons(true);
    return;
  }
  if (!BonusLadder::claimable(runtime().store())) {
    // A second result for one request must not pay the day twice.
    Log::warning("DailyBonus: a video finished after the day on offer was claimed; nothing paid");
    return;
  }
  if (claim2x) {
    if (auto* clips = claim2x->object().get<ClipPlayer>()) clips->setEnabled(false);
    if (auto* box = claim2x->object().get<Box>()) box->scale = {1, 1};
  }
  if (DailyBonusDay* tile = dayOnOffer()) tile->Claim(true);
}

void DailyBonus::setButtons(bool interactable) {
  if (claim) claim->interactable = interactable;
  if (claim2x) claim2x->interactable = interactable;
}

DailyBonusDay* DailyBonus::dayOnOffer() const {
  const int d = BonusLadder::offeredDay(runtime().store());
  if (d < 1 || d > static_cast<int>(days.size()) || !days[static_cast<size_t>(d - 1)]) {
    Log::error("DailyBonus: the day on offer (" + std::to_string(d) + ") has no tile; nothing claimed");
    return nullptr;
  }
  return days[static_cast<size_t>(d - 1)];
}

const MethodTable& DailyBonus::methods() const {
  static const MethodTable t = MethodTable(&Popup::baseTable())
                                   .call("OnClaimButtonPressed", &DailyBonus::OnClaimButtonPressed)
                                   .call("OnClaimX2ButtonPressed", &DailyBonus::OnClaimX2ButtonPressed);
  return t;
}

}  // namespace mg
