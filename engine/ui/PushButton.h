#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

// A tappable button. Listeners set up with the scene stay; listeners added by code can be
// removed all at once, which leaves the scene's.
class PushButton : public Component {
 public:
  using Listener = std::function<void()>;
  bool interactable = true;
  // How much of its alpha the button and its contents keep while not interactable (1: all).
  float disabledAlpha = 1;

  void addSceneListener(Listener l) { sceneListeners_.push_back({std::move(l), nullptr, {}}); }
  // A listener set up with the scene that calls a named method of a component; cloning
  // the button points it at the clone's component.
  void addSceneCall(Component& target, std::string method) { sceneListeners_.push_back({{}, &target, std::move(method)}); }
  void addListener(Listener l) { codeListeners_.push_back(std::move(l)); }
  void removeAllListeners() { codeListeners_.clear(); }
  size_t listenerCount() const { return sceneListeners_.size() + codeListeners_.size(); }
  // Runs the listeners, scene ones first, if the button can be pressed.
  void click();
  bool canBePressed() const;
  // The look of a finger held on it: its pictures go a shade darker (lighter where its face
  // is dark; its labels alone when it has no picture). The colours it had come back when
  // it lets go, unless something else has changed them meanwhile.
  void showPressed(bool on);
  bool showsPressed() const { return !shaded_.empty(); }
  void onDisable() override { showPressed(false); }

  std::string_view className() const override { return "PushButton"; }
  std::unique_ptr<Component> clone() const override;
  void remap(const CloneMap& map) override;

 private:
  struct SceneListener {
    Listener fn;
    Component* target;
    std::string method;
  };
  std::vector<SceneListener> sceneListeners_;
  std::vector<Listener> codeListeners_;
  struct Shaded {
    uint64_t visual;  // component id
    Color before;
    Color shown;
  };
  std::vector<Shaded> shaded_;
};

}  // namespace mg
