/*
 * Point-by-point geometry for rounded panels, rings, radial fills and pictures fitted by aspect.
 * Both coverage functions clamp the radius, take one signed distance to the edge and turn it into
 * a share of the pixel.
 */
#include "render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mg {

namespace {

// Signed distance from the point to the rounded rectangle's edge: negative inside.
float roundedRectDistance(float px, float py, const PixelRect& r, float radius) {
  const float hx = r.w / 2, hy = r.h / 2;
  // Measured against the rectangle shrunk by the radius, so only a point beyond it on both axes
  // gets a diagonal, rounded distance.
  const float qx = std::abs(px - (r.x + hx)) - (hx - radius);
  const float qy = std::abs(py - (r.y + hy)) - (hy - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

float clampRadius(const PixelRect& r, float radius) {
  return std::clamp(radius, 0.0f, std::max(0.0f, std::min(r.w, r.h) / 2));
}

float roundedRectCoverage(float px, float py, const PixelRect& r, float radius) {
  return std::clamp(0.5f - roundedRectDistance(px, py, r, clampRadius(r, radius)), 0.0f, 1.0f);
}

float roundedRingCoverage(float px, float py, const PixelRect& r, float radius, float thickness) {
  const float d = roundedRectDistance(px, py, r, clampRadius(r, radius));
  const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
  // The hole is the same shape moved inwards: with thickness 6, d = -3 gives 1 - 0, while d = -10
  // gives 1 - 1, so nothing.
  const float inner = std::clamp(0.5f - (d + thickness), 0.0f, 1.0f);
  return outer - inner;
}

bool insideRadialShare(float px, float py, float cx, float cy, float amount) {
  if (amount >= 1) return true;
  if (amount <= 0) return false;
  float a = std::atan2(px - cx, cy - py);  // 0 at twelve o'clock, growing clockwise
  if (a < 0) a += 2 * std::numbers::pi_v<float>;
  return a <= amount * 2 * std::numbers::pi_v<float>;
}

PixelRect fitAspect(const PixelRect& r, int pw, int ph) {
  if (pw <= 0 || ph <= 0 || r.empty()) return r;
  // The tighter side decides: 200 by 100 in a square of 100 gives 0.5, so 100 by 50 with 25 free
  // above and below.
  const float s = std::min(r.w / static_cast<float>(pw), r.h / static_cast<float>(ph));
  const float w = static_cast<float>(pw) * s, h = static_cast<float>(ph) * s;
  return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

}  // namespace mg
