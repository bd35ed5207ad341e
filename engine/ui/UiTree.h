#pragma once
#include <vector>

#include "engine/Geometry.h"

namespace mg {

class SceneObject;
class Visual;

namespace ui {

// One thing to draw or hit: a visual, or (visual == nullptr) the invisible box of a
// button or tap catcher without one.
struct DrawItem {
  SceneObject* object;
  Visual* visual;
  int layerOrder;
};

// Switched-on visuals back to front: tree order, later siblings on top, layers that
// override sorting above those with a lower order.
std::vector<DrawItem> drawOrder(SceneObject& root);
// The topmost object under the point that catches taps, or nullptr.
SceneObject* hitTest(SceneObject& root, Vec2 point);
// Sends a tap to the button or tap catcher at (or above) the topmost hit object.
void dispatchTap(SceneObject& root, Vec2 point);
void dispatchScroll(SceneObject& root, Vec2 point, float dy);
// Runs the grid and row arrangers of switched-on objects, parents first.
void updateLayouts(SceneObject& root);

}  // namespace ui
}  // namespace mg
