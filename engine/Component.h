#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/MethodTable.h"
#include "engine/Sequence.h"

namespace mg {

class SceneObject;
class Runtime;
class CloneMap;
class Component;

namespace ui {
uint32_t kindsOf(const Component& c);  // engine/ui/UiTree.h
}

// The base of everything attached to a scene object. Hooks run in this order:
// onCreate when the component first sits on an active object; onEnable each time it
// becomes active; onStart once before its first frame; onFrame every frame while active;
// onDisable when it stops being active; onDestroy once, at the end of the frame of its
// destruction. onPause and onQuit come from the application.
class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_), frameHook_(other.frameHook_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;
  uint64_t id() const { return id_; }

  // The component's own switch; it is active when it is enabled and its object is
  // switched on in the hierarchy.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActive() const;

  // Delayed calls of this component's methods by name. They run while the object is
  // switched off and are dropped when the component is destroyed.
  void callLater(std::string_view method, double delaySeconds);
  bool isCallPending(std::string_view method) const;
  bool isAnyCallPending() const;
  void cancelCall(std::string_view method);
  void cancelAllCalls();

  // Sequences belong to this component and end when its object is switched off.
  void startSequence(std::string_view name);
  void startSequence(std::string name, Sequence sequence);
  void stopSequence(std::string_view name);
  void stopAllSequences();
  bool isSequenceRunning(std::string_view name) const;

  // Whether onFrame runs each frame while the component is active. On to begin with; a
  // component with nothing to do each frame switches it off until it has (the base
  // onFrame does so at its first call), so a frame calls only the hooks that work.
  void setFrameHook(bool on);
  bool frameHook() const { return frameHook_; }

  virtual const MethodTable& methods() const;
  virtual std::string_view className() const { return "Component"; }

  // A copy for a cloned object; nullptr if this class cannot be cloned.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // After cloning, point references into the template at the clone's parts.
  virtual void remap(const CloneMap&) {}

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onFrame() { setFrameHook(false); }
  virtual void onPause(bool paused) { (void)paused; }
  virtual void onQuit() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class Runtime;
  friend uint32_t ui::kindsOf(const Component& c);
  SceneObject* object_ = nullptr;
  uint64_t id_ = 0;
  bool enabled_ = true;
  bool frameHook_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeNow_ = false;  // enable hook has run and disable hook has not
  // Which widget parts this component is, as ui::kindsOf found the first time it was asked:
  // the walks of the widget tree ask every frame, and a component's class never changes.
  mutable uint32_t uiKinds_ = 0;
};

// Maps the objects and components of a template to those of its clone, so that a cloned
// component's references into its own template point into the clone instead.
class CloneMap {
 public:
  void add(const SceneObject* from, SceneObject* to) { objects_[from] = to; }
  void add(const Component* from, Component* to) { components_[from] = to; }
  void fix(SceneObject*& ref) const {
    if (auto it = objects_.find(ref); ref && it != objects_.end()) ref = it->second;
  }
  template <class T>
  void fix(T*& ref) const {
    static_assert(std::is_base_of_v<Component, T>);
    if (!ref) return;
    if (auto it = components_.find(ref); it != components_.end()) ref = dynamic_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace mg
