/*
 * Builds a tagged button, wires its tap to a named method of the target component, and adds the
 * press animation to the button's own object.
 */
#include "scene/HandlerButton.h"

#include "audio/ButtonAnimation.h"

namespace mg::build {

PushButton& handlerButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                          const std::string& tag, Component& target, const char* method, float fontSize) {
  PushButton& b = button(parent, std::move(name), anchor, pos, size, color, tag, fontSize);
  b.addSceneCall(target, method);
  b.object().add<ButtonAnimation>();
  return b;
}

}  // namespace mg::build
