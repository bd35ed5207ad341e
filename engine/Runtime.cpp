/*
 * Drives a scene in virtual time: step moves the clock, then runs input, hooks, delayed calls,
 * sequences, tweens, layout and removal in a fixed order. Components are known by rising ids, and
 * calls and sequences store the owner's id rather than a pointer, so work whose owner has gone is
 * dropped when its turn comes. Since hooks, calls and sequences may change the scene while a phase
 * runs, phases work from snapshots or look entries up again, and cancelled calls, stopped
 * sequences and destroyed objects are marked first and cleared later.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <limits>

#include "engine/AudioDevice.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Platform.h"
#include "engine/TextMeasurer.h"
#include "engine/TweenSet.h"
#include "engine/ui/TapDispatcher.h"
#include "engine/ui/UiTree.h"

namespace mg {

namespace {
Runtime* gCurrent = nullptr;
}

void SequenceWait::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  Runtime& rt = Runtime::current();
  p.wait = wait;
  p.due = rt.time() + seconds;
  // Remembers the counter at which the wait began. Resuming needs a larger count, so a sequence
  // that waits again right after resuming is not picked up twice in the same frame or physics
  // step.
  p.since = wait == Sequence::Wait::PhysicsStep ? rt.physicsStepCount() : rt.frameCount();
}

Runtime::Runtime()
    : root_(std::make_unique<SceneObject>(*this, "Scene")),
      tweens_(std::make_unique<TweenSet>(*this)),
      layouts_(std::make_unique<ui::LayoutList>()) {
  gCurrent = this;
}

Runtime::~Runtime() {
  // The hooks below may reach for Runtime::current(), so this runtime becomes current while it is
  // torn down. The previous one is put back at the end, or none if it was this one.
  Runtime* previous = gCurrent;
  gCurrent = this;
  // Tear the scene down: disable hooks, then destroy hooks, then free.
  if (loaded_ && root_->active_) root_->runDisable();
  std::vector<Component*> all;
  root_->collect(all, true);
  for (Component* c : all)
    if (c->created_) c->onDestroy();
  // Suspended sequences are destroyed before the scene, so the locals they hold are released while
  // the components still exist.
  for (auto& r : sequences_)
    if (r->handle) r->handle.destroy();
  sequences_.clear();
  root_.reset();
  gCurrent = previous == this ? nullptr : previous;
}

Runtime& Runtime::current() {
  if (!gCurrent) {
    Log::error("Runtime::current() before any runtime exists; create a Runtime first");
    std::abort();
  }
  return *gCurrent;
}
Runtime* Runtime::currentOrNull() { return gCurrent; }

void Runtime::load() {
  if (loaded_) return;
  // Set before the hooks run, so a nested load() returns at once instead of enabling the scene
  // twice.
  loaded_ = true;
  gCurrent = this;
  if (root_->active_) root_->runEnable();
}

KeyValueStore& Runtime::store() const {
  if (!store_) {
    // One static store serves every runtime that has none of its own, so values written to it
    // outlast the runtime that wrote them.
    static MemoryStore fallback;
    return fallback;
  }
  return *store_;
}

AudioDevice& Runtime::audio() const {
  if (!audio_) {
    static NullAudioDevice silent;
    return silent;
  }
  return *audio_;
}

TextMeasurer& Runtime::textMeasurer() const {
  if (!measurer_) {
    static TextMeasurer rough;
    return rough;
  }
  return *measurer_;
}

// --- components -------------------------------------------------------------------

void Runtime::registerComponent(Component& c) {
  // Ids start at 1, which leaves 0 to mean not registered, as componentSwitchedOn checks. They are
  // not reused, so a stale id finds nothing.
  c.id_ = ++nextId_;
  live_[c.id_] = &c;
  ++shapeVersion_;
}

void Runtime::componentSwitchedOn(Component& c) {
  if (!c.started_ && c.id_) toStart_[c.id_] = &c;
}

void Runtime::frameHookChanged(Component& c) {
  // A change before the start needs no entry here: runFrameHooks reads frameHook_ when it starts
  // the component.
  if (!c.started_ || !live_.count(c.id_)) return;
  if (c.frameHook_)
    framed_[c.id_] = &c;
  else
    framed_.erase(c.id_);
}

void Runtime::unregisterComponent(Component& c) {
  cancelCalls(c);
  stopSequences(c);
  // The set is ordered by owner and then method, so this range covers just this component's
  // entries: for id 7, from the first possible key of 7 up to the first possible key of 8.
  repeating_.erase(repeating_.lower_bound({c.id_, std::string()}), repeating_.lower_bound({c.id_ + 1, std::string()}));
  live_.erase(c.id_);
  toStart_.erase(c.id_);
  framed_.erase(c.id_);
}

Component* Runtime::componentById(uint64_t id) const {
  auto it = live_.find(id);
  return it == live_.end() ? nullptr : it->second;
}

// --- the frame ----------------------------------------------------------------------

void Runtime::step(double dt) {
  gCurrent = this;
  if (!loaded_) load();
  dt_ = std::max(0.0, dt);
  ++frame_;
  time_ += dt_;
  Platform::current().advanceClock(dt_);  // the device clock moves with virtual time

  // 1. physics steps
  while (physicsTime_ + kPhysicsStep <= time_ + kEpsilon) {
    // Time left over carries into later frames: a first step of 0.05 s runs two physics steps, to
    // 0.04, and the remaining 0.01 counts towards the third. The epsilon keeps rounding from
    // delaying a step by a frame.
    physicsTime_ += kPhysicsStep;
    ++physicsSteps_;
    resumeWhere([this](const Sequence::promise_type& p) {
      return p.wait == Sequence::Wait::PhysicsStep && p.since < physicsSteps_;
    });
  }

  // 2. input
  backThisFrame_ = std::exchange(backQueued_, false);
  dispatchInput();

  // 3. start and per-frame hooks
  runFrameHooks();

  // 4. delayed calls
  runDueCalls();

  // 5. sequences waiting for time or for the next frame
  resumeWhere([this](const Sequence::promise_type& p) {
    // Even a wait of zero seconds lasts until the next frame, because since must be below frame_.
    return (p.wait == Sequence::Wait::Seconds && p.since < frame_ && p.due <= time_ + kEpsilon) ||
           (p.wait == Sequence::Wait::Frame && p.since < frame_);
  });

  // 6. tweens
  tweens_->advance();

  // 7. layout; a button pressed under a finger that stopped taking taps this frame is
  // drawn as it is
  ui::updateLayouts(*root_, *layouts_);
  held_.check(*this);

  // 8. end of frame
  resumeWhere([](const Sequence::promise_type& p) { return p.wait == Sequence::Wait::EndOfFrame; });
  // Comes after the end-of-frame sequences, so objects they destroy are removed in this same
  // frame.
  removeDestroyed();
  compactSequences();
  retryStoreWrites();
}

// Writes the store could not make are tried again about once a second.
void Runtime::retryStoreWrites() {
  if (!store_ || store_->pendingWrites() == 0) {
    storeRetryDue_ = -1;
    return;
  }
  // The first frame that sees pending writes only sets the timer: noticed at 5.0, they are retried
  // at 6.0, and again at about 7.0 if some remain.
  if (storeRetryDue_ < 0) {
    storeRetryDue_ = time_ + kStoreRetrySeconds;
  } else if (time_ + kEpsilon >= storeRetryDue_) {
    store_->retryPending();
    storeRetryDue_ = store_->pendingWrites() > 0 ? time_ + kStoreRetrySeconds : -1;
  }
}

void Runtime::dispatchInput() {
  // The queues are emptied before anything is dispatched, so input queued by a button's action
  // waits for the next step.
  auto touches = std::exchange(touches_, {});
  auto scrolls = std::exchange(scrolls_, {});
  if (!inputEnabled()) {
    // Nothing is dispatched, but a lift or a cancel still ends a press (a key's comes up
    // while its own tap keeps input shut).
    if (!touches.empty()) held_.release(*this);
    held_.check(*this);
    return;
  }
  // Nothing lies outside the canvas for a player to touch, even where a widget reaches past it.
  const Rect canvas{0, 0, canvasSize_.x, canvasSize_.y};
  for (const Touch& t : touches) {
    // A tap lets go of the pressed look before its button acts, so the action sees (and
    // may set) the button's own colours.
    held_.release(*this);
    if (t.kind == Touch::Cancel || !canvas.contains(t.point)) continue;
    if (t.kind == Touch::Down) held_.down(*this, t.point, t.only);
    if (t.kind == Touch::Tap) ui::dispatchTap(*root_, t.point);
  }
  // A drag or the wheel scrolls and never taps: the finger has left the button.
  if (!scrolls.empty()) held_.release(*this);
  for (auto& [p, dy] : scrolls) ui::dispatchScroll(*root_, p, dy);
}

SceneObject* Runtime::hitTest(Vec2 canvasPoint) { return ui::hitTest(*root_, canvasPoint); }

void Runtime::runFrameHooks() {
  // Components created during this phase start next frame. Each step looks up the next id
  // after the one just run: a hook may switch components on or off, start or stop their
  // frame hooks, or create new ones (their ids are past `last`).
  const uint64_t last = nextId_;
  uint64_t id = 0;
  for (auto it = toStart_.begin(); it != toStart_.end() && it->first <= last; it = toStart_.upper_bound(id)) {
    id = it->first;
    Component* c = it->second;
    if (!c->activeNow_ || c->started_) {
      toStart_.erase(it);  // switched off before its start; switching it on brings it back
      continue;
    }
    // Stays listed without starting; removeDestroyed takes it out through unregisterComponent.
    if (c->object_->destroyed_) continue;
    toStart_.erase(it);
    c->started_ = true;
    // Entered before onStart, so the loop below gives the component its first onFrame in the frame
    // it starts, unless onStart turns the hook off.
    if (c->frameHook_) framed_[id] = c;
    c->onStart();
  }
  for (auto it = framed_.begin(); it != framed_.end() && it->first <= last; it = framed_.upper_bound(id)) {
    id = it->first;
    Component* c = it->second;
    if (c->activeNow_ && !c->object_->destroyed_) c->onFrame();
  }
}

void Runtime::pause(bool paused) {
  gCurrent = this;
  if (paused) held_.release(*this);  // the finger's press does not outlive the app's leaving
  std::vector<Component*> all;
  root_->collect(all, false);
  for (Component* c : all)
    if (c->activeNow_ && live_.count(c->id_)) c->onPause(paused);
}

void Runtime::quit() {
  gCurrent = this;
  std::vector<Component*> all;
  root_->collect(all, false);
  for (Component* c : all)
    if (c->activeNow_ && live_.count(c->id_)) c->onQuit();
}

// --- delayed calls -------------------------------------------------------------------

void Runtime::scheduleCall(Component& owner, std::string_view method, double delay) {
  if (!owner.methods().findCall(method)) {
    Log::error(std::string(owner.className()) + ": no method named \"" + std::string(method) +
               "\" to call later; add it to the class's method table");
    return;
  }
  // A method that schedules itself from its own run is remembered as repeating, so nextEndingDue
  // does not wait for it to end. The mark stays until the component is unregistered.
  if (runningCall_ && runningCall_->owner == owner.id() && runningCall_->method == method)
    repeating_.emplace(owner.id(), std::string(method));
  calls_.push_back({owner.id(), std::string(method), time_ + std::max(0.0, delay), ++callOrder_});
}

bool Runtime::isCallPending(const Component& owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner.id() && c.method == method;
  });
}

bool Runtime::isAnyCallPending(const Component& owner) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner.id(); });
}

void Runtime::cancelCall(const Component& owner, std::string_view method) {
  // Only marked, because runDueCalls may be working through the list; it erases marked entries
  // when it finishes.
  for (auto& c : calls_)
    if (c.owner == owner.id() && c.method == method) c.cancelled = true;
}

void Runtime::cancelCalls(const Component& owner) {
  for (auto& c : calls_)
    if (c.owner == owner.id()) c.cancelled = true;
}

// Runs the calls that are due, earliest first, with equal times in scheduling order: calls due at
// 0.9, 1.0 and 1.0 with orders 7, 5 and 6 run as 7, 5, 6. Each is looked up again by its order
// number before it runs, so a call cancelled by an earlier one is skipped.
void Runtime::runDueCalls() {
  const uint64_t before = callOrder_;  // calls scheduled while these run wait for the next frame
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && calls_[i].order <= before && calls_[i].due <= time_ + kEpsilon) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].order < calls_[b].order;
  });
  std::vector<uint64_t> orders;
  for (size_t i : due) orders.push_back(calls_[i].order);
  for (uint64_t order : orders) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
    if (it == calls_.end() || it->cancelled) continue;
    // Marked before it runs, so isCallPending inside the method reports only a newly scheduled
    // call, and the cleanup below drops this one.
    it->cancelled = true;
    const Call running = *it;  // calls_ may grow while it runs
    Component* owner = componentById(running.owner);
    if (!owner || owner->object_->destroyed_) continue;
    runningCall_ = &running;
    if (const auto* fn = owner->methods().findCall(running.method)) (*fn)(*owner);
    runningCall_ = nullptr;
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// --- sequences ----------------------------------------------------------------------

void Runtime::startSequence(Component& owner, std::string name, Sequence sequence) {
  if (!sequence) return;
  if (!owner.object_->activeInHierarchy() || owner.object_->destroyed()) {
    Log::warning("sequence \"" + name + "\" not started: " + std::string(owner.className()) + " on \"" +
                 owner.object_->name() + "\" is switched off");
    return;
  }
  // Held by pointer so that the Running stays at its address when sequences_ grows, since resuming
  // a sequence may start others.
  auto r = std::make_unique<Running>(Running{owner.id(), std::move(name), sequence.release(), ++sequenceOrder_});
  Running& ref = *r;
  sequences_.push_back(std::move(r));
  resume(ref);  // runs up to its first wait now
}

void Runtime::resume(Running& r) {
  if (r.finished || !r.handle) return;
  // A depth count, not a flag, because a running sequence can start another. While it is above
  // zero, stopped sequences keep their handles, as destroying a coroutine that is still executing
  // is undefined behaviour.
  ++resuming_;
  r.handle.promise().wait = Sequence::Wait::None;
  r.handle.resume();
  --resuming_;
  if (r.handle.done()) {
    r.finished = true;
    r.handle.destroy();
    r.handle = {};
  }
}

void Runtime::resumeWhere(const std::function<bool(const Sequence::promise_type&)>& due) {
  // Sequences started while these resume wait for their own turn.
  std::vector<Running*> ready;
  for (auto& r : sequences_)
    if (!r->finished && r->handle && due(r->handle.promise())) ready.push_back(r.get());
  for (Running* r : ready) {
    // An earlier sequence in this pass may have stopped this one, so the mark is checked again
    // just before resuming.
    if (r->finished || !componentById(r->owner)) continue;
    resume(*r);
  }
}

void Runtime::stopSequence(const Component& owner, std::string_view name) {
  for (auto& r : sequences_) {
    if (r->finished || r->owner != owner.id() || r->name != name) continue;
    r->finished = true;
    // While a sequence is running, the one being stopped may be that very one, so only the mark is
    // set and compactSequences destroys the handle later.
    if (resuming_ == 0 && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

void Runtime::stopSequences(const Component& owner) {
  for (auto& r : sequences_) {
    if (r->finished || r->owner != owner.id()) continue;
    r->finished = true;
    if (resuming_ == 0 && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

bool Runtime::isSequenceRunning(const Component& owner, std::string_view name) const {
  return std::any_of(sequences_.begin(), sequences_.end(),
                     [&](const auto& r) { return !r->finished && r->owner == owner.id() && r->name == name; });
}

void Runtime::compactSequences() {
  if (resuming_ != 0) return;
  for (auto& r : sequences_)
    if (r->finished && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  std::erase_if(sequences_, [](const auto& r) { return r->finished; });
}

// --- destruction ----------------------------------------------------------------------

void Runtime::queueDestroy(SceneObject& object) { destroyQueue_.push_back(&object); }

void Runtime::removeDestroyed() {
  // Repeats until the queue stays empty, since disable and destroy hooks may queue more objects.
  while (!destroyQueue_.empty()) {
    auto queue = std::exchange(destroyQueue_, {});
    std::vector<SceneObject*> tops;
    // An object whose parent is also destroyed is left to that parent: if a panel and its label
    // are both queued, only the panel is detached and the label goes with it.
    for (SceneObject* o : queue)
      if (!o->parent_ || !o->parent_->destroyed_) tops.push_back(o);
    for (SceneObject* o : tops) {
      if (loaded_ && o->activeInHierarchy()) {
        o->active_ = false;
        o->runDisable();
      }
      std::vector<Component*> all;
      o->collect(all, true);
      for (Component* c : all) {
        if (c->created_) c->onDestroy();
        // Unregistering follows onDestroy, so calls or sequences the hook itself started are
        // cancelled too.
        unregisterComponent(*c);
      }
      auto owned = o->detach();  // freed here
    }
  }
  compactSequences();
}

void Runtime::setDispatcher(TapDispatcher* d, bool on) {
  // Removing first keeps a dispatcher listed at most once, so switching it on twice still takes a
  // single switch off to undo. Input is open while the list is not empty.
  std::erase(dispatchers_, d);
  if (on) dispatchers_.push_back(d);
}

bool Runtime::inputEnabled() const { return !dispatchers_.empty(); }

double Runtime::nextDueTime(bool loops) const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& c : calls_)
    if (!c.cancelled) next = std::min(next, c.due);
  for (const auto& r : sequences_) {
    if (r->finished || !r->handle) continue;
    const auto& p = r->handle.promise();
    // Waits without a due time, such as for a frame or a physics step, count as due now.
    next = std::min(next, p.wait == Sequence::Wait::Seconds ? p.due : time_);
  }
  if ((loops ? tweens_->count() : tweens_->endingCount()) > 0) next = std::min(next, time_);
  if (storeRetryDue_ >= 0) next = std::min(next, storeRetryDue_);
  return next;
}

double Runtime::nextEndingDue(std::string* what) const {
  double next = std::numeric_limits<double>::infinity();
  auto className = [this](uint64_t owner) {
    const Component* c = componentById(owner);
    return c ? std::string(c->className()) : std::string("?");
  };
  if (tweens_->endingCount() > 0) {
    next = time_;
    if (what) *what = "tweens";
  }
  for (const auto& c : calls_) {
    // Something replaces the current answer only if due strictly earlier, so on a tie tweens win
    // over calls and calls over sequences. At time 10, a call due at 12 and a sequence due at 11
    // give 11 and the sequence's name.
    if (c.cancelled || repeating_.count({c.owner, c.method}) || c.due >= next) continue;
    next = c.due;
    if (what) *what = className(c.owner) + "." + c.method;
  }
  for (const auto& r : sequences_) {
    if (r->finished || !r->handle) continue;
    const auto& p = r->handle.promise();
    const double due = p.wait == Sequence::Wait::Seconds ? p.due : time_;
    if (due >= next) continue;
    next = due;
    if (what) *what = className(r->owner) + " sequence " + r->name;
  }
  return next;
}

}  // namespace mg
