/*
 * Works out where boxes lie, from anchors given as fractions of the parent's size plus fixed
 * offsets. A box is first laid out in its parent's unscaled units, then scaled about its pivot and
 * folded into the parent's placement, up to the canvas. No result is cached, so each query walks
 * the ancestors again and sees changes at once.
 */
#include "engine/ui/Box.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace mg {

Box& Box::fill() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
  return *this;
}

// With both anchors at one point the parent's size cancels out in sizeIn(), leaving sizeDelta as
// the whole size.
Box& Box::at(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

static Vec2 parentSize(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (const auto* b = p->get<Box>()) return b->size();
  return o.runtime().canvasSize();
}

Vec2 Box::sizeIn(Vec2 ps) const {
  return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Vec2 Box::size() const { return sizeIn(parentSize(object())); }

// On one axis, with parent 800, anchors 0.25 and 0.75, pivot 0.5, sizeDelta -20 and position 10:
// the size is 380, the anchor point 400, the pivot lands at 410 and the rectangle starts at 220.
Rect Box::localRectIn(Vec2 ps) const {
  const Vec2 s = sizeIn(ps);
  const Vec2 lo{anchorMin.x * ps.x, anchorMin.y * ps.y};
  const Vec2 hi{anchorMax.x * ps.x, anchorMax.y * ps.y};
  const Vec2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  const Vec2 p = anchorPoint + anchoredPosition;
  return {p.x - pivot.x * s.x, p.y - pivot.y * s.y, s.x, s.y};
}

Rect Box::localRect() const { return localRectIn(parentSize(object())); }

// The parent's placement carries its size, which is the parent size this box is laid out in.
Box::Placement Box::placementIn(const Placement& parent) const {
  const Rect l = localRectIn(parent.size);
  // Scale about the pivot point.
  const Vec2 pivotPoint{l.x + pivot.x * l.w, l.y + pivot.y * l.h};
  const float s = scale.x;
  const Vec2 localOrigin{pivotPoint.x - s * pivot.x * l.w, pivotPoint.y - s * pivot.y * l.h};
  // The size is passed on unscaled because children are laid out in it; the scale travels beside
  // it and multiplies down the tree.
  return {parent.origin + localOrigin * parent.scale, parent.scale * s, {l.w, l.h}};
}

Box::Placement Box::placement() const {
  for (const SceneObject* p = object().parent(); p; p = p->parent())
    if (const auto* b = p->get<Box>()) return placementIn(b->placement());
  return placementIn(canvasPlacement(object().runtime().canvasSize()));
}

Rect Box::worldRect() const { return placement().rect(); }

float Box::worldScale() const { return placement().scale; }

}  // namespace mg
