/*
 * Builds one full-screen ad window, hidden at first, and reuses it for interstitials and rewarded
 * videos. open() shows it and starts the countdown, close() hides it and reports to the network,
 * and a separate timed sequence tells the network when a load is due. The window's active flag
 * doubles as the record of an open ad. The network pointer can become null through forget(), so it
 * is checked before use.
 */
#include "services/SimulatedAdScreen.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "services/AdNetworkListener.h"
#include "services/SimulatedAdNetwork.h"

namespace mg {

namespace {
SceneObject& boxed(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = parent.addChild(std::move(name));
  o.add<Box>().at(anchor, pos, size);
  return o;
}
}  // namespace

void SimulatedAdScreen::onCreate() {
  object().add<Box>().fill();
  auto& layer = object().add<Layer>();
  layer.overrideSorting = true;
  layer.sortingOrder = 10'000;  // over every window of the game

  window_ = &object().addChild("SimulatedAd");
  window_->add<Box>().fill();
  window_->add<Picture>(Color::rgb(0x101010)).catchesTaps = true;  // swallows taps meant for the game

  SceneObject& title = boxed(*window_, "txtAdTitle", {0.5f, 0.6f}, {0, 0}, {900, 200});
  title.add<Label>("Simulated ad", 80.f).color = Color::rgb(0xFFFFFF);
  SceneObject& count = boxed(*window_, "txtAdCountdown", {0.5f, 0.45f}, {0, 0}, {600, 160});
  countdown_ = &count.add<Label>("", 120.f);
  countdown_->color = Color::rgb(0xFFB84D);

  SceneObject& closeButton = boxed(*window_, "btnCloseAd", {1, 1}, {-110, -110}, {160, 160});
  closeButton.add<Picture>(Color::rgb(0x4DA3FF), 80.f);
  closeButton.add<PushButton>().addSceneListener([this] { close(); });
  boxed(closeButton, "Text", {0.5f, 0.5f}, {0, 0}, {140, 140}).add<Label>("X", 80.f);
  window_->setActive(false);
}

// The load and the countdown are timed waits, not per-frame counting, so the desktop's
// idle loop, which sleeps until the next due wait, wakes for them.
void SimulatedAdScreen::startLoad(double seconds) { startSequence("Load", Load(seconds)); }

bool SimulatedAdScreen::loading() const { return isSequenceRunning("Load"); }

Sequence SimulatedAdScreen::Load(double seconds) {
  co_await waitSeconds(seconds);
  if (network_) network_->finishLoad();
}

Sequence SimulatedAdScreen::Countdown(double seconds) {
  double left = seconds;
  // Each pass shows the seconds left rounded up, then waits until that number changes: 2.5 shows 3
  // for half a second, then 2 and 1 for a second each. Zero or less skips straight to the end.
  while (left > Runtime::kEpsilon) {
    showCountdown(left);
    // On to the next whole second shown (all of a fractional first one).
    const double tick = left - (std::ceil(left - Runtime::kEpsilon) - 1);
    co_await waitSeconds(tick);
    left -= tick;
  }
  // Set first, so that showCountdown blanks the label instead of writing 0.
  countdownDone_ = true;
  showCountdown(0);
  // Reached only when the countdown runs out: close() stops this sequence, so a video closed early
  // earns nothing.
  if (rewarded_ && network_ && network_->listener_) {
    network_->listener_->onRewardedEnded();
    network_->listener_->onRewardedEarned("DefaultRewardedVideo");
  }
}

void SimulatedAdScreen::onDestroy() {
  if (network_) network_->screen_ = nullptr;
}

void SimulatedAdScreen::open(bool rewarded, double seconds) {
  rewarded_ = rewarded;
  countdownDone_ = false;
  object().moveToFront();
  window_->setActive(true);
  startSequence("Countdown", Countdown(seconds));
}

void SimulatedAdScreen::close() {
  // A repeated close ends here, so adClosed runs once per opening.
  if (!isOpen()) return;
  stopSequence("Countdown");
  // Hidden before the report, so an ad opened from within adClosed would not be switched off
  // again.
  window_->setActive(false);
  if (network_) network_->adClosed(rewarded_);
}

bool SimulatedAdScreen::isOpen() const { return window_ && window_->activeSelf(); }

void SimulatedAdScreen::showCountdown(double left) {
  if (!countdown_) return;
  countdown_->text = countdownDone_ ? "" : std::to_string(static_cast<int>(std::ceil(left - Runtime::kEpsilon)));
}

}  // namespace mg
