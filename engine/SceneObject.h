#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"

namespace mg {

class Runtime;

// An object of the scene: a name, an on/off switch, a parent, ordered children (sibling
// order is drawing order: later children are drawn on top) and its components.
class SceneObject {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Runtime& runtime() const { return *runtime_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  SceneObject* parent() const { return parent_; }
  SceneObject& addChild(std::string name);
  void setParent(SceneObject& newParent);  // appended as the last child
  size_t childCount() const { return children_.size(); }
  SceneObject& child(size_t index) const { return *children_[index]; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void moveToFront();  // last sibling: drawn over the others
  void moveToFirst();
  // First descendant of that name, depth-first, including switched-off ones.
  SceneObject* find(std::string_view name) const;
  // Direct child of that name.
  SceneObject* childNamed(std::string_view name) const;
  bool isDescendantOf(const SceneObject& other) const;

  template <class T, class... A>
  T& add(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getInParents() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->get<T>()) return t;
    return nullptr;
  }
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !active_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collect(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A copy of this object with all its components and children, as the last child of
  // `parent`. References between parts of the template are moved to the copy's parts.
  SceneObject& clone(SceneObject& parent, std::string name = {}) const;

  // Removed at the end of the frame, with its children.
  void destroy();
  bool destroyed() const { return destroyed_; }

 private:
  friend class Runtime;
  void attach(std::unique_ptr<Component> component);
  void runEnable();   // this object and its active descendants, top-down
  void runDisable();
  void markDestroyed();
  void cloneInto(SceneObject& copy, CloneMap& map, std::vector<std::pair<const Component*, Component*>>& pairs) const;
  std::unique_ptr<SceneObject> detach();

  Runtime* runtime_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace mg
