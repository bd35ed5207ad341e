#include "grid/BoardClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "shell/UIController.h"

namespace mg {

std::string BoardClock::runningText(double seconds) {
  const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

void BoardClock::Reset() {
  counted_ = 0;
  lookedAt_ = runtime().time();
  running_ = started_ = stopped_ = false;
  cancelCall("Tick");
  show();
}

void BoardClock::Start() {
  if (started_) return;
  started_ = true;
  lookedAt_ = runtime().time();
  look();
}

double BoardClock::Stop() {
  look();
  stopped_ = true;
  running_ = false;
  cancelCall("Tick");
  show();
  return counted_;
}

double BoardClock::seconds() {
  look();
  return counted_;
}

// The grid screen is covered when a window above it on the screen stack is open. A name
// left on the stack by a window switched off without closing covers nothing.
bool BoardClock::covered() const {
  const auto& stack = UIController::Instance().screenStack;
  const auto self = std::find(stack.begin(), stack.end(), object().name());
  if (self == stack.end()) return false;
  for (auto above = self + 1; above != stack.end(); ++above) {
    const SceneObject* w = runtime().findObject(*above);
    if (w && w->activeInHierarchy()) return true;
  }
  return false;
}

void BoardClock::look() {
  const double now = runtime().time();
  if (running_) counted_ += now - lookedAt_;
  lookedAt_ = now;
  running_ = started_ && !stopped_ && !paused_ && isActive() && !covered();
  if (running_) scheduleTick();
}

void BoardClock::scheduleTick() {
  if (isCallPending("Tick")) return;
  // To the next whole second of play; never a call for no time.
  const double rest = std::floor(counted_) + 1 - counted_;
  callLater("Tick", rest > 1e-6 ? rest : 1.0);
}

void BoardClock::show() {
  if (!label) return;
  const auto second = static_cast<long long>(std::floor(std::max(0.0, counted_)));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  label->text = runningText(counted_);
}

void BoardClock::Tick() {
  look();
  show();
}

// One look now and one at the end of this frame; nothing stays due between frames, so an
// idle screen stays idle.
void BoardClock::onFrame() {
  look();
  show();
  if (!isSequenceRunning("LookAtEndOfFrame")) startSequence("LookAtEndOfFrame", lookAtEndOfFrame());
}

Sequence BoardClock::lookAtEndOfFrame() {
  co_await endOfFrame();
  look();
  show();
}

void BoardClock::onPause(bool paused) {
  look();
  paused_ = paused;
  look();
}

void BoardClock::onDisable() {
  look();
  running_ = false;
  cancelCall("Tick");
}

const MethodTable& BoardClock::methods() const {
  static const MethodTable t = MethodTable().call("Tick", &BoardClock::Tick);
  return t;
}

}  // namespace mg
