#pragma once
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace mg {

// The base of every manager: one registered instance per class, found lazily.
// Instance() returns the registered one; without one it takes the first T on a
// switched-on object of the scene, else it makes an object "Controller" with a new T.
// At creation the first instance registers itself and a later one destroys its whole
// object. A manager that must not register at creation overrides onCreate without
// calling this one; Instance() registers it on first access.
template <class T>
class Singleton : public Component {
 public:
  static T& Instance() {
    T*& slot = registered();
    if (slot) return *slot;
    Runtime& rt = Runtime::current();
    if (T* found = rt.findFirst<T>()) {
      slot = found;
      return *found;
    }
    slot = &rt.createObject("Controller").template add<T>();
    return *slot;
  }
  static bool HasInstance() { return registered() != nullptr; }

  // For a manager that sits on a window: before the window is first switched on, take
  // the one on it rather than making a second manager beside it.
  static T& InstanceOnWindow() {
    if (!registered())
      if (Runtime* rt = Runtime::currentOrNull())
        if (T* found = rt->root().template getInChildren<T>(true)) return *found;
    return Instance();
  }

  void onCreate() override {
    T*& slot = registered();
    if (!slot) {
      slot = static_cast<T*>(this);
    } else if (slot != this) {
      object().destroy();
    }
  }

  ~Singleton() override {
    if (registered() == this) registered() = nullptr;
  }

 private:
  static T*& registered() {
    static T* instance = nullptr;
    return instance;
  }
};

}  // namespace mg
