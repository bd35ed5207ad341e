#include "economy/DailyBonus.h"

#include <cmath>
#include <string>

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
#include "engine/ui/Label.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "shell/InputManager.h"

namespace mg {

namespace {

// "NEXT BONUS IN 5 H 12 MIN": the minutes rounded up, so the text never says 0 min while
// the bonus still waits.
std::string nextBonusText(double seconds) {
  const auto minutes = static_cast<long long>(std::ceil(seconds / 60.0));
  const LocalizationManager& strings = LocalizationManager::Instance();
  std::string left;
  if (minutes >= 60) {
    left = strings.GetLocalizedTextForTag("txtHoursMinutes").value_or("{0} h {1} min");
    left = LocalizationExtention::replaceAll(left, "{0}", std::to_string(minutes / 60));
    left = LocalizationExtention::replaceAll(left, "{1}", std::to_string(minutes % 60));
  } else {
    left = LocalizationExtention::replaceAll(strings.GetLocalizedTextForTag("txtMinutes").value_or("{0} min"), "{0}",
                                             std::to_string(minutes));
  }
  const std::string line = strings.GetLocalizedTextForTag("txtNextBonusIn").value_or("{0}");
  return toUpperText(LocalizationExtention::replaceAll(line, "{0}", left));
}

}  // namespace

void DailyBonus::onEnable() {
  setButtons(BonusLadder::claimable(runtime().store()));
  UpdateCountdown();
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
  redraw();
}

void DailyBonus::redraw() {
  KeyValueStore& store = runtime().store();
  BonusLadder::rollOver(store);
  setButtons(BonusLadder::claimable(store));
  for (DailyBonusDay* tile : days)
    if (tile) tile->draw();
  UpdateCountdown();
}

void DailyBonus::UpdateCountdown() {
  cancelCall("UpdateCountdown");
  KeyValueStore& store = runtime().store();
  double left = BonusLadder::secondsUntilClaim(store);
  if (left <= 0) {
    // The day came while the popup was open (or the home screen under it rolled it over
    // first): it opens now, as it would on the way home.
    BonusLadder::rollOver(store);
    setButtons(BonusLadder::claimable(store));
    for (DailyBonusDay* tile : days)
      if (tile) tile->draw();
    left = BonusLadder::secondsUntilClaim(store);
  }
  const bool counting = left > 0 && std::isfinite(left);
  if (nextBonus) nextBonus->object().setActive(counting);
  if (!counting) return;
  if (nextBonus) nextBonus->text = nextBonusText(left);
  // The next change of the minutes shown, or the moment the day is due; just past it, so
  // the roll-over sees the day as passed.
  const double minutes = std::ceil(left / 60.0);
  callLater("UpdateCountdown", left - (minutes - 1) * 60.0 + 1e-3);
}

void DailyBonus::onDisable() {
  rewardedLink_.reset();
  cancelCall("UpdateCountdown");
  if (CurrencyManager::HasInstance()) CurrencyManager::Instance().object().setActive(true);
}

void DailyBonus::OnClaimButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  setButtons(false);
  if (DailyBonusDay* tile = dayOnOffer()) tile->Claim(false);
  UpdateCountdown();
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
  UpdateCountdown();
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
                                   .call("OnClaimX2ButtonPressed", &DailyBonus::OnClaimX2ButtonPressed)
                                   .call("UpdateCountdown", &DailyBonus::UpdateCountdown);
  return t;
}

}  // namespace mg
