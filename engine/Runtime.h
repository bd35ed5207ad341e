#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"
#include "engine/ui/HeldButton.h"

namespace mg {

class KeyValueStore;
class AssetLibrary;
class AudioDevice;
class TextMeasurer;
class TweenSet;
class TapDispatcher;
class PushButton;
namespace ui {
struct LayoutList;
}

// Owns the scene and advances it in virtual time, one frame per step():
//  1. the clock advances; physics steps of 0.02 s run for the time that has passed and
//     resume sequences waiting for one;
//  2. input is dispatched (taps to the topmost tappable widget; the back key is seen by
//     per-frame hooks as "went down this frame");
//  3. start hooks of new components, then per-frame hooks, in creation order;
//  4. due delayed calls, by due time, then in scheduling order;
//  5. due sequences, in the order they were started;
//  6. tweens, in creation order, with their completion callbacks;
//  7. layouts are brought up to date;
//  8. end-of-frame waits resume; destroyed objects are removed; store writes that could
//     not be made are retried about once a second.
class Runtime {
 public:
  static constexpr double kPhysicsStep = 0.02;
  static constexpr double kStoreRetrySeconds = 1.0;
  static constexpr double kEpsilon = 1e-6;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime game code reaches through managers; the latest constructed one.
  static Runtime& current();
  static Runtime* currentOrNull();

  SceneObject& root() { return *root_; }
  SceneObject& createObject(std::string name) { return root_->addChild(std::move(name)); }
  // Runs the creation and enable hooks of the scene built so far; from then on, added
  // components get their hooks as they are added.
  void load();
  bool loaded() const { return loaded_; }

  void step(double dt);
  double time() const { return time_; }
  double deltaTime() const { return dt_; }
  uint64_t frameCount() const { return frame_; }
  uint64_t physicsStepCount() const { return physicsSteps_; }

  // Input, consumed by the next step().
  void tap(Vec2 canvasPoint) { touches_.push_back({Touch::Tap, canvasPoint, nullptr}); }
  // A finger (or the mouse button) goes down: the button a tap there would press shows
  // pressed from the next frame on, until a tap, a cancel or a scroll lets go of it. With
  // `only`, only that object's button (a key on the focused widget, after its tap).
  void touchDown(Vec2 canvasPoint, const SceneObject* only = nullptr) {
    touches_.push_back({Touch::Down, canvasPoint, only});
  }
  void touchCancel() { touches_.push_back({Touch::Cancel, {}, nullptr}); }
  // The button shown pressed under a finger, or nullptr.
  PushButton* heldButton() const { return held_.button(*this); }
  void scroll(Vec2 canvasPoint, float dy) { scrolls_.push_back({canvasPoint, dy}); }
  void pressBack() { backQueued_ = true; }
  bool backWentDown() const { return backThisFrame_; }
  // The object a tap at that point would reach (the topmost tappable widget), or nullptr.
  SceneObject* hitTest(Vec2 canvasPoint);

  // Application events.
  void pause(bool paused);
  void quit();

  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  // The layout canvas in canvas units; the front end shapes it to the screen.
  Vec2 canvasSize() const { return canvasSize_; }
  void setCanvasSize(Vec2 units) { canvasSize_ = units; }
  // The device screen (or window) in pixels; the desktop sets it when the window changes.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  // The first component of class T on a switched-on object, in scene order.
  template <class T>
  T* findFirst() const {
    return root_->getInChildren<T>(false);
  }
  SceneObject* findObject(std::string_view name) const { return root_->find(name); }

  // The earliest delayed call, timed wait or running tween; +inf when none. Looping tweens
  // count unless `loops` is false (a front end that shows them by itself).
  double nextDueTime(bool loops = true) const;
  // For telling when the scene has come to rest: the earliest moment work that ends by
  // itself is due (now for a tween that does not loop and for a sequence waiting on a
  // frame); +inf when none. A delayed call that has scheduled itself again from its own
  // run (a clock's tick, a retry) repeats for as long as its component lives and does not
  // count, nor do looping tweens or the store's retries. `what`, when given, names it:
  // "Class.method" for a call, "Class sequence name" for a sequence, "tweens".
  double nextEndingDue(std::string* what = nullptr) const;
  bool inputQueued() const { return !touches_.empty() || !scrolls_.empty() || backQueued_; }

  TweenSet& tweens() { return *tweens_; }

  // Services. Tests and programs set them before building the scene.
  void setStore(KeyValueStore* store) { store_ = store; }
  KeyValueStore& store() const;
  void setAssets(AssetLibrary* assets) { assets_ = assets; }
  AssetLibrary* assets() const { return assets_; }
  void setAudio(AudioDevice* audio) { audio_ = audio; }
  AudioDevice& audio() const;
  void setTextMeasurer(TextMeasurer* m) { measurer_ = m; }
  TextMeasurer& textMeasurer() const;

  // Called by the runtime's own parts.
  Component* componentById(uint64_t id) const;
  void scheduleCall(Component& owner, std::string_view method, double delay);
  bool isCallPending(const Component& owner, std::string_view method) const;
  bool isAnyCallPending(const Component& owner) const;
  void cancelCall(const Component& owner, std::string_view method);
  void cancelCalls(const Component& owner);
  void startSequence(Component& owner, std::string name, Sequence sequence);
  void stopSequence(const Component& owner, std::string_view name);
  void stopSequences(const Component& owner);
  bool isSequenceRunning(const Component& owner, std::string_view name) const;
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  void componentSwitchedOn(Component& c);  // its enable hook is about to run
  void frameHookChanged(Component& c);
  void queueDestroy(SceneObject& object);
  // Counts changes to the scene's shape: objects added, moved, reordered, switched on or
  // off or destroyed, components added or switched. What is worked out from the shape
  // alone (which objects arrange their children) is kept while the count stays.
  void shapeChanged() { ++shapeVersion_; }
  uint64_t shapeVersion() const { return shapeVersion_; }
  void setDispatcher(TapDispatcher* d, bool on);
  bool inputEnabled() const;

 private:
  struct Call {
    uint64_t owner;
    std::string method;
    double due;
    uint64_t order;
    bool cancelled = false;
  };
  struct Running {
    uint64_t owner;
    std::string name;
    Sequence::Handle handle;
    uint64_t order;
    bool finished = false;
  };
  void resume(Running& r);
  void resumeWhere(const std::function<bool(const Sequence::promise_type&)>& due);
  void runDueCalls();
  void dispatchInput();
  void runFrameHooks();
  void removeDestroyed();
  void compactSequences();
  void retryStoreWrites();

  std::unique_ptr<SceneObject> root_;
  std::unique_ptr<TweenSet> tweens_;
  std::unique_ptr<ui::LayoutList> layouts_;
  uint64_t shapeVersion_ = 1;
  bool loaded_ = false;
  double time_ = 0;
  double dt_ = 0;
  double physicsTime_ = 0;
  uint64_t frame_ = 0;
  uint64_t physicsSteps_ = 0;
  int targetFrameRate_ = 60;
  Vec2 canvasSize_{1080, 1920};
  Vec2 screenSize_{1080, 1920};

  struct Touch {
    enum Kind { Down, Tap, Cancel } kind;
    Vec2 point;
    const SceneObject* only;
  };
  std::vector<Touch> touches_;  // in the order they came
  HeldButton held_;
  std::vector<std::pair<Vec2, float>> scrolls_;
  bool backQueued_ = false;
  bool backThisFrame_ = false;

  uint64_t nextId_ = 0;
  std::unordered_map<uint64_t, Component*> live_;
  // By id, which is creation order. Components switched on that have not started yet;
  // started components whose frame hook is on (Component::setFrameHook). A frame visits
  // these alone, not every component of the scene.
  std::map<uint64_t, Component*> toStart_;
  std::map<uint64_t, Component*> framed_;

  std::vector<Call> calls_;
  uint64_t callOrder_ = 0;
  const Call* runningCall_ = nullptr;  // the delayed call running now, if any
  // Calls seen scheduling themselves again from their own run: owner and method.
  std::set<std::pair<uint64_t, std::string>> repeating_;
  std::vector<std::unique_ptr<Running>> sequences_;
  uint64_t sequenceOrder_ = 0;
  int resuming_ = 0;

  std::vector<SceneObject*> destroyQueue_;
  std::vector<TapDispatcher*> dispatchers_;

  KeyValueStore* store_ = nullptr;
  double storeRetryDue_ = -1;  // virtual time of the next retry, -1 while nothing waits
  AssetLibrary* assets_ = nullptr;
  AudioDevice* audio_ = nullptr;
  TextMeasurer* measurer_ = nullptr;
};

}  // namespace mg
