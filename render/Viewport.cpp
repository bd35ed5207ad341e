/*
 * Converts between canvas units and target pixels. fit() takes the smaller of the two scales and
 * halves what is left over into offsets, which the conversions then use.
 */
#include "render/Viewport.h"

#include <algorithm>

namespace mg {

Viewport Viewport::fit(int pixelWidth, int pixelHeight, Vec2 canvas) {
  Viewport v;
  v.canvas = canvas;
  v.pixelWidth = std::max(1, pixelWidth);
  v.pixelHeight = std::max(1, pixelHeight);
  v.scale = std::min(v.pixelWidth / canvas.x, v.pixelHeight / canvas.y);
  v.offsetX = (v.pixelWidth - canvas.x * v.scale) / 2;
  v.offsetY = (v.pixelHeight - canvas.y * v.scale) / 2;
  return v;
}

PixelRect Viewport::toPixels(const Rect& r) const {
  // The canvas gives a rectangle's bottom edge, pixels its top: at scale 1 without bars, y 0 with
  // h 100 lands at 1820 of 1920.
  return {offsetX + r.x * scale, offsetY + (canvas.y - r.y - r.h) * scale, r.w * scale, r.h * scale};
}

Vec2 Viewport::toCanvas(float px, float py) const {
  return {(px - offsetX) / scale, canvas.y - (py - offsetY) / scale};
}

PixelRect Viewport::canvasArea() const { return {offsetX, offsetY, canvas.x * scale, canvas.y * scale}; }

bool Viewport::insideCanvas(Vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x <= canvas.x && p.y <= canvas.y; }

}  // namespace mg
