#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

// The rectangle of a widget inside its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), the pivot's offset from the anchor point and the
// size beyond the anchors' span. Canvas units, y up.
class Box : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 scale{1, 1};

  // Anchors on all four sides with no margin: fills the parent.
  Box& fill();
  Box& at(Vec2 anchor, Vec2 position, Vec2 size);  // anchored at one point
  Vec2 size() const;        // own size in its parent's units (before scale)
  Rect localRect() const;   // in the parent's unscaled space, origin bottom-left
  Rect worldRect() const;   // on the canvas, after every scale above it
  float worldScale() const;

  // Where a box lies on the canvas. A box's placement follows from its parent's alone, so
  // a walk down the tree works each one out once instead of climbing to the root.
  struct Placement {
    Vec2 origin;  // canvas position of the box's bottom-left corner
    float scale;  // canvas units per local unit
    Vec2 size;    // local size
    Rect rect() const { return {origin.x, origin.y, size.x * scale, size.y * scale}; }
  };
  // The canvas itself, for boxes with no box above them.
  static Placement canvasPlacement(Vec2 canvasSize) { return {{0, 0}, 1, canvasSize}; }
  // This box's placement inside the nearest box above it, placed at `parent`; the same
  // numbers worldRect() and worldScale() give.
  Placement placementIn(const Placement& parent) const;

  std::string_view className() const override { return "Box"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Box>(*this); }

 private:
  Vec2 sizeIn(Vec2 parentSize) const;
  Rect localRectIn(Vec2 parentSize) const;
  Placement placement() const;
};

}  // namespace mg
