/*
 * Runs the daily bonus popup from two stored day numbers, the one on offer and the one claimed;
 * when they are equal, both buttons stay off on opening. A plain claim goes straight to the tile
 * of the day on offer. A doubled claim first shows a rewarded video and reaches the tile only from
 * the finish event, so the popup must still be enabled when that event comes.
 */
#include "economy/DailyBonus.h"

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

namespace {
// The defaults 1 and 0 differ, so with an empty store day 1 can be claimed.
int offeredDay(const KeyValueStore& s) { return s.getInt("DailyBonusDay", 1); }
int claimedDay(const KeyValueStore& s) { return s.getInt("DailyBonusDayComplited", 0); }
}  // namespace

void DailyBonus::onEnable() {
  const KeyValueStore& store = runtime().store();
  setButtons(claimedDay(store) != offeredDay(store));
  // This popup's video pays the doubled day, not the wallet's video reward.
  CurrencyManager::Instance().object().setActive(false);
  rewardedLink_ = EventLink(AdManager::OnRewardedFinishedEvent, [this](bool done) { OnRewardedFinished(done); });
  // The attention pulse runs until a doubled claim switches its player off for good.
  if (claim2x)
    if (auto* clips = claim2x->object().get<ClipPlayer>(); clips && clips->enabled() && clips->hasClip("Pulse"))
      clips->play("Pulse");
}

void DailyBonus::onDisable() {
  rewardedLink_.reset();
  // Gives the wallet its video payout back; HasInstance is asked first so that closing without a
  // wallet does not call Instance().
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
    // Switched off before the request: a finish event raised inside ShowRewarded may switch the
    // buttons on again, and the reverse order would undo that.
    setButtons(false);
    AdManager::Instance().ShowRewarded();
  } else {
    // With no video available, the plain claim stays open as well.
    setButtons(true);
  }
}

void DailyBonus::OnRewardedFinished(bool isCompleted) {
  if (!isCompleted) {
    // An unfinished video pays nothing and leaves both kinds of claim open.
    setButtons(true);
    return;
  }
  const KeyValueStore& store = runtime().store();
  if (claimedDay(store) == offeredDay(store)) {
    // A second result for one request must not pay the day twice.
    Log::warning("DailyBonus: a video finished after the day on offer was claimed; nothing paid");
    return;
  }
  if (claim2x) {
    // The player stops before the scale is reset, so the clip cannot overwrite it and the button
    // is not left at a size from mid-pulse.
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
  const int d = offeredDay(runtime().store());
  // Days count from 1, so day 3 uses days[2]. The range is checked before the cast, because day 0
  // would otherwise become a huge index.
  if (d < 1 || d > static_cast<int>(days.size()) || !days[static_cast<size_t>(d - 1)]) {
    Log::error("DailyBonus: the day on offer (" + std::to_string(d) + ") has no tile; nothing claimed");
    return nullptr;
  }
  return days[static_cast<size_t>(d - 1)];
}

const MethodTable& DailyBonus::methods() const {
  // Chained to the Popup table, so the names registered there remain reachable through this one.
  static const MethodTable t = MethodTable(&Popup::baseTable())
                                   .call("OnClaimButtonPressed", &DailyBonus::OnClaimButtonPressed)
                                   .call("OnClaimX2ButtonPressed", &DailyBonus::OnClaimX2ButtonPressed);
  return t;
}

}  // namespace mg
