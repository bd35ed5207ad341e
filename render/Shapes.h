#pragma once
#include "render/Painter.h"

namespace mg {

// How much of the pixel whose centre is (px, py) a rounded rectangle covers, 0 to 1,
// with one pixel of smoothing at the edge.
float roundedRectCoverage(float px, float py, const PixelRect& r, float radius);
// The same for a ring of `thickness` along the rectangle's edge.
float roundedRingCoverage(float px, float py, const PixelRect& r, float radius, float thickness);
// Whether the point lies in the share `amount` of a full turn, clockwise from twelve
// o'clock around (cx, cy) (y down).
bool insideRadialShare(float px, float py, float cx, float cy, float amount);
// The largest rectangle of the picture's aspect centred in `r`.
PixelRect fitAspect(const PixelRect& r, int pictureWidth, int pictureHeight);
// The radius a panel can have in that rectangle.
float clampRadius(const PixelRect& r, float radius);

}  // namespace mg
