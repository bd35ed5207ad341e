#include "home/HomeScreen.h"

#include <algorithm>
#include <cmath>

#include "economy/BonusLadder.h"
#include "economy/DailyBonusDay.h"
#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/ui/AlphaGroup.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

namespace {

constexpr const char* kSelectLanguage = "SelectLanguage";
constexpr const char* kDailyBonusFirstOpen = "DailyBonusFirstOpen";

void playClip(SceneObject* o, const std::string& name) {
  if (!o) return;
  if (auto* clips = o->get<ClipPlayer>()) clips->trigger(name);
}

}  // namespace

void HomeScreen::OnPlayButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  DisableHomeScreen("ActivateGamePlay");
}

void HomeScreen::DisableHomeScreen(const std::string& method) {
  UIController& ui = UIController::Instance();
  UIExtentions::Deactivate(ui.rememberScreen);
  UIExtentions::Deactivate(ui.puzzleScreen);
  UIExtentions::Deactivate(ui.schulteScreen);
  playClip(title, "Exit");
  playClip(header, "Exit");
  // The player has left: a tap during the leaving animation would open a window under
  // the screen that is taking over (a daily bonus hidden behind the game, with the wallet
  // switched off). The home window takes taps again when it is switched on.
  setTakesTaps(false);
  callLater(method, kLeaveDelay);
}

void HomeScreen::setTakesTaps(bool on) {
  AlphaGroup* group = object().get<AlphaGroup>();
  if (!group) group = &object().add<AlphaGroup>();
  group->interactable = on;
}

void HomeScreen::ActivateGamePlay() {
  UIController& ui = UIController::Instance();
  UIExtentions::Deactivate(ui.homeScreen);
  UIExtentions::Activate(ui.gameScreen);
}

void HomeScreen::ActivateGameManager() {
  UIController& ui = UIController::Instance();
  UIExtentions::Deactivate(ui.homeScreen);
  UIExtentions::Activate(ui.gameManagerScreen);
}

void HomeScreen::OnRememberButttonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().rememberScreen);
}

void HomeScreen::OnPuzzleButttonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().puzzleScreen);
}

void HomeScreen::OnSchulteButttonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().schulteScreen);
}

void HomeScreen::OnDailyBonusButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().dailyBonusPopup);
}

void HomeScreen::OnStatisticsButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().statisticsScreen);
}

void HomeScreen::onEnable() {
  // Back from a game: the title and header come back from their leaving animation.
  playClip(title, "Enter");
  playClip(header, "Enter");
  setTakesTaps(true);
  BonusLadder::rollOver(runtime().store());
  claimedLink_ = EventLink(DailyBonusDay::OnClaimedEvent, [this] { RefreshBonusBadge(); });
  RefreshBonusBadge();
  firstRunStep();
}

void HomeScreen::onDisable() {
  claimedLink_.reset();
  cancelCall("RefreshBonusBadge");
}

// Back from the background (a phone left overnight): the day may have come meanwhile.
void HomeScreen::onPause(bool paused) {
  if (!paused) RefreshBonusBadge();
}

void HomeScreen::RefreshBonusBadge() {
  cancelCall("RefreshBonusBadge");
  KeyValueStore& store = runtime().store();
  BonusLadder::rollOver(store);
  const double left = BonusLadder::secondsUntilClaim(store);
  if (bonusBadge) bonusBadge->setActive(left <= 0);
  // Just past the moment, so the roll-over sees the day as passed; at least every ten
  // minutes, so a device clock set forward meanwhile is seen too.
  if (left > 0 && std::isfinite(left)) callLater("RefreshBonusBadge", std::min(left + 1e-3, kBadgeRecheck));
}

void HomeScreen::firstRunStep() {
  KeyValueStore& store = runtime().store();
  UIController& ui = UIController::Instance();
  if (!store.hasKey(kSelectLanguage)) {
    store.setInt(kSelectLanguage, 1);
    UIExtentions::Activate(ui.selectLanguageScreen);
    return;
  }
  if (!store.hasKey(kDailyBonusFirstOpen)) {
    store.setInt(kDailyBonusFirstOpen, 1);
    UIExtentions::Activate(ui.dailyBonusPopup);
  }
}

const MethodTable& HomeScreen::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnPlayButtonPressed", &HomeScreen::OnPlayButtonPressed)
                                   .call("ActivateGamePlay", &HomeScreen::ActivateGamePlay)
                                   .call("ActivateGameManager", &HomeScreen::ActivateGameManager)
                                   .call("OnRememberButttonPressed", &HomeScreen::OnRememberButttonPressed)
                                   .call("OnPuzzleButttonPressed", &HomeScreen::OnPuzzleButttonPressed)
                                   .call("OnSchulteButttonPressed", &HomeScreen::OnSchulteButttonPressed)
                                   .call("OnDailyBonusButtonPressed", &HomeScreen::OnDailyBonusButtonPressed)
                                   .call("OnStatisticsButtonPressed", &HomeScreen::OnStatisticsButtonPressed)
                                   .call("RefreshBonusBadge", &HomeScreen::RefreshBonusBadge);
  return t;
}

}  // namespace mg
