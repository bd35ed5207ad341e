#pragma once
#include <vector>

#include "render/Painter.h"
#include "render/Viewport.h"
#include "engine/SceneObject.h"

namespace mg {

// Draws the switched-on widgets of a scene through a painter, back to front in the
// engine's drawing order: pictures (a sprite, or a rounded panel without one) and labels
// (at their fitted size, wrapped and aligned), each at its shown alpha. Children of a
// scroll area are clipped to it.
class SceneRenderer {
 public:
  struct Stats {
    int pictures = 0;
    int panels = 0;
    int texts = 0;
  };

  Stats render(SceneObject& root, const Viewport& viewport, Painter& painter) const;

  // What is drawn for one label: its box on the target and the style.
  struct TextPlacement {
    SceneObject* object;
    PixelRect box;
    TextStyle style;
  };
  // Every label that would be drawn, in drawing order (for checks of text placement).
  static std::vector<TextPlacement> texts(SceneObject& root, const Viewport& viewport);

  Color letterbox{0, 0, 0, 1};
  Color canvas = Color::rgb(0x1E2A44);
  float outlineWidth = 6;  // canvas units, for pictures drawn as rings
};

}  // namespace mg
