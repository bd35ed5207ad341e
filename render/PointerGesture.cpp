/*
 * Turns one pointer's presses and moves into scroll steps or a tap.
 */
#include "render/PointerGesture.h"

#include <cmath>

namespace mg {

void PointerGesture::down(Vec2 p) {
  pressed_ = true;
  dragging_ = false;
  start_ = last_ = p;
}

std::optional<float> PointerGesture::move(Vec2 p) {
  if (!pressed_) return std::nullopt;
  if (!dragging_) {
    const Vec2 d = p - start_;
    if (std::hypot(d.x, d.y) <= threshold_) return std::nullopt;
    dragging_ = true;
  }
  // last_ is still the press point when a drag starts, so the first step includes the threshold
  // distance.
  const float dy = p.y - last_.y;
  last_ = p;
  return dy;
}

std::optional<Vec2> PointerGesture::up(Vec2 p) {
  if (!pressed_) return std::nullopt;
  move(p);
  pressed_ = false;
  if (dragging_) return std::nullopt;
  return p;
}

}  // namespace mg
