/*
 * Keeps a map from paths to builders; adding a path again replaces its builder.
 */
#include "shell/ScreenTemplates.h"

#include <map>

namespace mg {

namespace {

std::map<std::string, ScreenTemplates::Builder>& registry() {
  // Created on first use, so builders can be added during static initialization in any order.
  static std::map<std::string, ScreenTemplates::Builder> builders;
  return builders;
}

}  // namespace

void ScreenTemplates::add(const std::string& path, Builder builder) { registry()[path] = std::move(builder); }

void ScreenTemplates::remove(const std::string& path) { registry().erase(path); }

SceneObject* ScreenTemplates::build(const std::string& path, SceneObject& parent) {
  auto it = registry().find(path);
  if (it == registry().end() || !it->second) return nullptr;
  return &it->second(parent);
}

}  // namespace mg
