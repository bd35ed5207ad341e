/*
 * Builds the object tree and runs component hooks as parts of it switch on and off. Each object
 * owns its children and components and points back to its parent. setActive() and setParent() work
 * out whether the effective state changed and, once the runtime is loaded, send runEnable() or
 * runDisable() down the subtree; attach() does the same for one new component. Hooks may change
 * the tree during the walk, so state is tested again after them.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace mg {

SceneObject::SceneObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::setActive(bool on) {
  if (active_ == on || destroyed_) return;
  runtime_->shapeChanged();
  // Under a switched-off parent only the flag changes; the hooks wait until the parent comes on
  // and runEnable() reaches this object.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = on;
  if (!parentActive || !runtime_->loaded()) return;
  if (on)
    runEnable();
  else
    runDisable();
}

void SceneObject::runEnable() {
  // Indices, not iterators: hooks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!active_ || destroyed_ || !activeInHierarchy()) return;
    Component& c = *components_[i];
    // created_ and activeNow_ are set before their hooks, so a hook that leads back here through
    // setActive() neither creates the component twice nor switches it on when it already is.
    if (!c.created_) {
      c.created_ = true;
      c.onCreate();
      if (destroyed_) return;
    }
    if (c.enabled_ && !c.activeNow_ && activeInHierarchy()) {
      c.activeNow_ = true;
      runtime_->componentSwitchedOn(c);
      c.onEnable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    SceneObject& ch = *children_[i];
    if (ch.active_ && !ch.destroyed_ && activeInHierarchy()) ch.runEnable();
  }
}

void SceneObject::runDisable() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // A component that isn't on gets no onDisable(), which keeps the two hooks paired.
    if (!c.activeNow_) continue;
    c.activeNow_ = false;
    runtime_->stopSequences(c);
    c.onDisable();
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->runDisable();
}

SceneObject& SceneObject::addChild(std::string name) {
  runtime_->shapeChanged();
  children_.push_back(std::make_unique<SceneObject>(*runtime_, std::move(name)));
  SceneObject& child = *children_.back();
  child.parent_ = this;
  return child;
}

// The caller becomes the owner and must store the result, or the object dies with its subtree.
std::unique_ptr<SceneObject> SceneObject::detach() {
  if (!parent_) return nullptr;
  runtime_->shapeChanged();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::setParent(SceneObject& newParent) {
  // A move below itself would make a loop of owners cut off from the scene. The current parent is
  // accepted silently and the sibling order stays.
  if (&newParent == parent_ || newParent.isDescendantOf(*this) || &newParent == this) {
    if (&newParent != parent_) Log::error("SceneObject::setParent: \"" + name_ + "\" cannot become its own descendant");
    return;
  }
  // Read before detach() clears parent_, after which only the object's own flag would count.
  const bool wasActive = activeInHierarchy();
  auto self = detach();
  if (!self) return;
  runtime_->shapeChanged();
  newParent.children_.push_back(std::move(self));
  parent_ = &newParent;
  const bool nowActive = activeInHierarchy();
  if (runtime_->loaded() && wasActive != nowActive) {
    if (nowActive)
      runEnable();
    else
      runDisable();
  }
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = siblingIndex();
  // index is the final place, counted after the removal: in A B C D, moving A to 2 gives B C A D.
  // Values out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  runtime_->shapeChanged();
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

void SceneObject::moveToFront() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void SceneObject::moveToFirst() { setSiblingIndex(0); }

// A child's whole subtree is searched before its next sibling, so a match deep under the first
// child wins over the second child itself.
SceneObject* SceneObject::find(std::string_view name) const {
  for (const auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (auto* found = ch->find(name)) return found;
  }
  return nullptr;
}

SceneObject* SceneObject::childNamed(std::string_view name) const {
  for (const auto& ch : children_)
    if (ch->name_ == name) return ch.get();
  return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  runtime_->registerComponent(c);
  components_.push_back(std::move(component));
  if (!runtime_->loaded() || destroyed_ || !activeInHierarchy()) return;
  c.created_ = true;
  c.onCreate();
  // onCreate() may have destroyed or switched off the object, or already switched the component on
  // through setActive().
  if (destroyed_ || !activeInHierarchy() || !c.enabled_ || c.activeNow_) return;
  c.activeNow_ = true;
  runtime_->componentSwitchedOn(c);
  c.onEnable();
}

// Copies go straight into components_ rather than through attach(), so no hook runs while the copy
// is incomplete. map and pairs gather each copied component with its original for the remapping in
// clone().
void SceneObject::cloneInto(SceneObject& copy, CloneMap& map,
                            std::vector<std::pair<const Component*, Component*>>& pairs) const {
  copy.active_ = active_;
  runtime_->shapeChanged();
  map.add(this, &copy);
  for (const auto& c : components_) {
    auto dup = c->clone();
    if (!dup) {
      Log::error("clone of \"" + name_ + "\": " + std::string(c->className()) +
                 " cannot be copied; give the class a clone()");
      continue;
    }
    dup->object_ = &copy;
    runtime_->registerComponent(*dup);
    map.add(c.get(), dup.get());
    pairs.emplace_back(c.get(), dup.get());
    copy.components_.push_back(std::move(dup));
  }
  for (const auto& ch : children_) {
    if (ch->destroyed_) continue;
    SceneObject& childCopy = copy.addChild(ch->name_);
    ch->cloneInto(childCopy, map, pairs);
  }
}

SceneObject& SceneObject::clone(SceneObject& parent, std::string name) const {
  SceneObject& copy = parent.addChild(name.empty() ? name_ : std::move(name));
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  const bool wantActive = active_;
  cloneInto(copy, map, pairs);
  copy.active_ = false;  // no hooks until every reference is remapped
  // Waits until the whole tree is copied, as a component may refer to a part that was copied after
  // it.
  for (auto& [from, to] : pairs) to->remap(map);
  copy.setActive(wantActive);
  return copy;
}

void SceneObject::markDestroyed() {
  runtime_->shapeChanged();
  destroyed_ = true;
  // The whole subtree is flagged at once, so setActive() does nothing on it and a later destroy()
  // on a child queues nothing more.
  for (auto& ch : children_) ch->markDestroyed();
}

void SceneObject::destroy() {
  if (destroyed_) return;
  markDestroyed();
  runtime_->queueDestroy(*this);
}

}  // namespace mg
