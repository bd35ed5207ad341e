#pragma once
#include <string>

#include "scene/Build.h"
#include "scene/Theme.h"

namespace mg::build {

// A button whose tap calls `method` of `target` (a named call, so it survives cloning),
// with the press animation and click sound.
PushButton& handlerButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                          const std::string& tag, Component& target, const char* method,
                          float fontSize = theme::buttonTextSize);

}  // namespace mg::build
