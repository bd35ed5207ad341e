#pragma once
#include <vector>

#include "engine/Geometry.h"
#include "engine/ui/Box.h"

namespace mg {

class Component;
class PushButton;
class SceneObject;
class Visual;
class Layer;
class AlphaGroup;
class PushButton;

namespace ui {

// One thing to draw or hit: a visual, or (visual == nullptr) the invisible box of a
// button or tap catcher without one. Its place and alpha are worked out on the way down
// the tree, each object once, and equal what Box::worldRect, Box::worldScale and
// Visual::shownAlpha give at the time of the walk.
struct DrawItem {
  SceneObject* object;
  Visual* visual;
  int layerOrder;
  const Box* box = nullptr;  // the object's box, if it has one
  Box::Placement place{};    // the box's placement (when box is set)
  float alpha = 1;           // the visual's shown alpha (when visual is set)
  int view = -1;             // the nearest scroll area above it in DrawList::views, or -1
};

// The box of a scroll area's view, on the canvas, and the next one further up.
struct ScrollView {
  Rect rect;
  int outer;  // index in DrawList::views, or -1
};

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<ScrollView> views;

  // Kept from walk to walk while the scene's shape stays (Runtime::shapeVersion): the
  // switched-on objects in tree order with their widget parts, so that a walk reads the
  // boxes, alphas and colours as they are now without going down the tree again.
  struct Node {
    SceneObject* object;
    const Box* box;
    const Layer* layer;
    const AlphaGroup* group;
    const PushButton* button;
    int parent;        // index of the node above, or -1
    uint32_t visuals;  // its visuals: visuals[firstVisual, firstVisual + visualCount)
    uint32_t firstVisual;
    bool topLevel;     // a window: its layer's order counts without overriding
    bool scrolls;
    bool catches;
  };
  const SceneObject* root = nullptr;
  uint64_t version = 0;
  std::vector<Node> nodes;
  std::vector<Visual*> visuals;
};

// The widget parts a component is (a bit of each, from dynamic casts to those classes),
// worked out once per component, so that the walks below, which look at every switched-on
// component every frame, cast each at most once.
enum Kind : uint32_t {
  kKindsKnown = 1u << 0,
  kBox = 1u << 1,
  kVisual = 1u << 2,
  kLayer = 1u << 3,
  kAlphaGroup = 1u << 4,
  kPushButton = 1u << 5,
  kScrollArea = 1u << 6,
  kTapCatcher = 1u << 7,
  kGridArranger = 1u << 8,
  kRowArranger = 1u << 9,
  kSizeGroup = 1u << 10,
  kLabel = 1u << 11,
  kPicture = 1u << 12,
};
uint32_t kindsOf(const Component& c);

// Switched-on visuals back to front: tree order, later siblings on top, layers that
// override sorting above those with a lower order.
DrawList drawList(SceneObject& root);
// The same into `out`, whose storage is reused (a walk every frame allocates nothing).
void drawList(SceneObject& root, DrawList& out);
std::vector<DrawItem> drawOrder(SceneObject& root);
// The topmost object under the point that catches taps, or nullptr.
SceneObject* hitTest(SceneObject& root, Vec2 point);
// Sends a tap to the button or tap catcher at (or above) the topmost hit object.
void dispatchTap(SceneObject& root, Vec2 point);
// The button a tap at the point would press, or nullptr (none, or one that takes no tap).
PushButton* pressTarget(SceneObject& root, Vec2 point);
void dispatchScroll(SceneObject& root, Vec2 point, float dy);
// Runs the grid and row arrangers of switched-on objects, parents first.
void updateLayouts(SceneObject& root);
// The objects with an arranger under a root, parents first, as found at one shape of the
// scene (Runtime::shapeVersion): a frame runs their arrangers without a walk of the tree,
// and finds them again when the shape has changed.
struct LayoutList {
  const SceneObject* root = nullptr;
  uint64_t version = 0;
  std::vector<SceneObject*> objects;
};
// The same as updateLayouts(root), through the list.
void updateLayouts(SceneObject& root, LayoutList& list);

}  // namespace ui
}  // namespace mg
