#pragma once
#include <functional>
#include <string>

#include "engine/SceneObject.h"

namespace mg {

// Screens that can be built by asset path ("Prefabs/UIScreens/<name>"): each path maps to
// a builder that makes the screen's object under a given parent.
class ScreenTemplates {
 public:
  using Builder = std::function<SceneObject&(SceneObject& parent)>;

  static void add(const std::string& path, Builder builder);
  static void remove(const std::string& path);
  // The built screen, or nullptr when nothing is registered under the path.
  static SceneObject* build(const std::string& path, SceneObject& parent);
};

}  // namespace mg
