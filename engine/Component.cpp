/*
 * Turns a component's own switch into its create, enable and disable hooks, and hands its delayed
 * calls and sequences to the runtime. The component keeps only flags here; each call or sequence
 * request passes *this, so the runtime knows the owner. The runtime is reached through object_, so
 * those requests need a component that already sits on an object.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace mg {

Component::~Component() = default;

Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::isActive() const { return activeNow_; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Reported even when the hooks below are held back, because enabled_ has changed either way.
  if (object_) runtime().shapeChanged();
  if (!object_ || !runtime().loaded() || !object_->activeInHierarchy() || object_->destroyed()) return;
  if (on && !activeNow_) {
    if (!created_) {
      // Set before the hook, so that onCreate runs once however often the component is switched.
      created_ = true;
      onCreate();
    }
    // Set before onEnable: a hook that switches its own component off again then still gets its
    // onDisable.
    activeNow_ = true;
    runtime().componentSwitchedOn(*this);
    onEnable();
  } else if (!on && activeNow_) {
    activeNow_ = false;
    onDisable();
  }
}

void Component::setFrameHook(bool on) {
  if (frameHook_ == on) return;
  frameHook_ = on;
  if (object_) runtime().frameHookChanged(*this);
}

// The base table is empty, so starting a sequence by name fails with the logged error unless the
// class overrides this.
const MethodTable& Component::methods() const {
  static const MethodTable none;
  return none;
}

void Component::callLater(std::string_view method, double delaySeconds) {
  runtime().scheduleCall(*this, method, delaySeconds);
}
bool Component::isCallPending(std::string_view method) const { return runtime().isCallPending(*this, method); }
bool Component::isAnyCallPending() const { return runtime().isAnyCallPending(*this); }
void Component::cancelCall(std::string_view method) { runtime().cancelCall(*this, method); }
void Component::cancelAllCalls() { runtime().cancelCalls(*this); }

void Component::startSequence(std::string_view name) {
  const auto* starter = methods().findSequence(name);
  if (!starter) {
    Log::error(std::string(className()) + ": no sequence named \"" + std::string(name) +
               "\"; add it to the class's method table");
    return;
  }
  runtime().startSequence(*this, std::string(name), (*starter)(*this));
}
void Component::startSequence(std::string name, Sequence sequence) {
  runtime().startSequence(*this, std::move(name), std::move(sequence));
}
void Component::stopSequence(std::string_view name) { runtime().stopSequence(*this, name); }
void Component::stopAllSequences() { runtime().stopSequences(*this); }
bool Component::isSequenceRunning(std::string_view name) const { return runtime().isSequenceRunning(*this, name); }

}  // namespace mg
