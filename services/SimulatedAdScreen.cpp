/*
 * Drives the simulated ad's window and two timers, both counted down by frame time in onFrame. One
 * timer ends a pending load by calling the network's finishLoad; the other runs while the window
 * is open and reports a video's reward when it ends. Closing hides the window and reports back
 * through adClosed, whether or not the countdown is over.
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
  // The window alone is switched off: this object stays on, so onFrame can still time a load.
  window_->setActive(false);
}

void SimulatedAdScreen::onFrame() {
  const double dt = runtime().deltaTime();
  if (loadLeft_ >= 0) {
    loadLeft_ -= dt;
    if (loadLeft_ < Runtime::kEpsilon) {
      // Reset before the call: a listener told of a failed load may start another at once, and a
      // later reset would wipe that timer.
      loadLeft_ = -1;
      if (network_) network_->finishLoad();
    }
  }
  if (isOpen() && !countdownDone_) {
    showLeft_ -= dt;
    if (showLeft_ < Runtime::kEpsilon) {
      showLeft_ = 0;
      countdownDone_ = true;
      // A video closed early stops counting, so it doesn't get here and earns nothing.
      if (rewarded_ && network_ && network_->listener_) {
        network_->listener_->onRewardedEnded();
        network_->listener_->onRewardedEarned("DefaultRewardedVideo");
      }
    }
    showCountdown();
  }
}

void SimulatedAdScreen::onDestroy() {
  if (network_) network_->screen_ = nullptr;
}

void SimulatedAdScreen::open(bool rewarded, double seconds) {
  rewarded_ = rewarded;
  showLeft_ = seconds;
  countdownDone_ = false;
  object().moveToFront();
  window_->setActive(true);
  showCountdown();
}

void SimulatedAdScreen::close() {
  if (!isOpen()) return;
  // Hidden first, so a listener that shows another ad from the closing callback doesn't find this
  // one still open.
  window_->setActive(false);
  if (network_) network_->adClosed(rewarded_);
}

bool SimulatedAdScreen::isOpen() const { return window_ && window_->activeSelf(); }

void SimulatedAdScreen::showCountdown() {
  if (!countdown_) return;
  // Rounds up, so 2.4 seconds left shows 3; the epsilon keeps a hair above 2 from showing 3 as
  // well.
  countdown_->text = countdownDone_ ? "" : std::to_string(static_cast<int>(std::ceil(showLeft_ - Runtime::kEpsilon)));
}

}  // namespace mg
