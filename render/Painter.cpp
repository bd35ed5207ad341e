/*
 * Intersects pixel rectangles, clamping width and height at zero so that rectangles apart give an
 * empty one.
 */
#include "render/Painter.h"

#include <algorithm>

namespace mg {

PixelRect PixelRect::intersect(const PixelRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace mg
