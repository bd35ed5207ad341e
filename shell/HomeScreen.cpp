/*
 * Handles the home screen's buttons, its leaving animation and the daily bonus's progress in the
 * key-value store. Play closes the category screens, plays the exit clips and swaps to the game
 * screen after a delay, through a call by name. Each time the screen is switched on, onEnable
 * plays the entry clips, brings the bonus day up to date from the stored claim, and then opens at
 * most one first-run window. The button handlers first ask the shared input gate and do nothing
 * when it is shut.
 */
#include "shell/HomeScreen.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/CalendarTime.h"
#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

namespace {

// The day on offer, the last day claimed and the moment of that claim; a missing day reads as day
// 1.
constexpr const char* kBonusDay = "DailyBonusDay";
constexpr const char* kBonusDayClaimed = "DailyBonusDayComplited";
constexpr const char* kBonusClaimDate = "DailyBonusDayComplitedDate";
constexpr const char* kSelectLanguage = "SelectLanguage";
constexpr const char* kDailyBonusFirstOpen = "DailyBonusFirstOpen";
constexpr int kBonusDays = 7;

void playClip(SceneObject* o, const std::string& name) {
  if (!o) return;
  if (auto* clips = o->get<ClipPlayer>()) clips->trigger(name);
}

// Days between the stored claim moment and now, or none for text that is not a tick count.
// A plain count is local ticks; a negative one carries the local-time mark over UTC ticks.
std::optional<double> daysSinceClaim(const std::string& text) {
  int64_t stored = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, stored);
  // The whole text must be a number: "123abc" stops before its end and is rejected.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  const Platform& platform = Platform::current();
  // Both sides of each subtraction use the same clock, so the time zone's offset doesn't slip into
  // the difference.
  const int64_t delta = stored >= 0 ? platform.localNowTicks() - stored : platform.utcNowTicks() - decodeMoment(stored);
  // A claim moment ahead of the clock counts by its distance too: three days in the future gives
  // 3.
  return std::abs(static_cast<double>(delta)) / static_cast<double>(kTicksPerDay);
}

void restartBonusLadder(KeyValueStore& store) {
  store.deleteKey(kBonusClaimDate);
  store.deleteKey(kBonusDayClaimed);
  store.deleteKey(kBonusDay);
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
  // The wait leaves the exit clips time to play before the home screen is switched off.
  callLater(method, kLeaveDelay);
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

void HomeScreen::onEnable() {
  // Back from a game: the title and header come back from their leaving animation.
  playClip(title, "Enter");
  playClip(header, "Enter");
  // Runs before firstRunStep, which may open the bonus popup, so the stored day is already current
  // by then.
  rollOverBonusDay();
  firstRunStep();
}

void HomeScreen::rollOverBonusDay() {
  KeyValueStore& store = runtime().store();
  if (!store.hasKey(kBonusClaimDate)) return;
  const std::optional<double> elapsed = daysSinceClaim(store.getString(kBonusClaimDate));
  if (!elapsed) {
    Log::warning("Daily bonus: the stored claim moment \"" + store.getString(kBonusClaimDate) +
                 "\" is not a tick count; the bonus day is left as it is");
    return;
  }
  Log::debug("Daily bonus: " + std::to_string(*elapsed) + " days since the last claim");
  // More than two days since the claim starts the ladder over; exactly 2 is still in time.
  if (*elapsed > 2) {
    restartBonusLadder(store);
    return;
  }
  // Elapsed time counts, not the calendar date: a claim at 23:00 doesn't move the day on at
  // midnight.
  if (*elapsed <= 1) return;
  int day = store.getInt(kBonusDay, 1);
  if (day < 1 || day > kBonusDays) {
    Log::warning("Daily bonus: stored day " + std::to_string(day) + " is outside 1..7; day 1 is offered");
    day = 1;
  }
  // Only a claimed day moves the ladder on; an unclaimed one stays on offer.
  if (store.getInt(kBonusDayClaimed, 0) != day) return;
  // Day 7 claimed would give 8, so the keys are deleted and the next read falls back to day 1.
  if (day + 1 > kBonusDays) {
    restartBonusLadder(store);
    return;
  }
  // With day 3 offered and claimed, 1.5 days later this stores 4; the claimed day is still 3, so
  // switching the screen on again doesn't advance it twice.
  store.setInt(kBonusDay, day + 1);
}

void HomeScreen::firstRunStep() {
  KeyValueStore& store = runtime().store();
  UIController& ui = UIController::Instance();
  if (!store.hasKey(kSelectLanguage)) {
    // Marked when the window opens, not when a language is picked; the bonus popup then waits
    // until the screen is next switched on.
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
                                   .call("OnDailyBonusButtonPressed", &HomeScreen::OnDailyBonusButtonPressed);
  return t;
}

}  // namespace mg
