#pragma once
#include "render/Painter.h"
#include "engine/Geometry.h"

namespace mg {

// Where the portrait canvas sits in a target of any shape: scaled to fit, centred, with
// bars on the sides that are left over. Canvas units have y up; pixels have y down.
struct Viewport {
  Vec2 canvas{1080, 1920};
  float scale = 1;  // pixels per canvas unit
  float offsetX = 0;
  float offsetY = 0;
  int pixelWidth = 1080;
  int pixelHeight = 1920;

  static Viewport fit(int pixelWidth, int pixelHeight, Vec2 canvas = {1080, 1920});

  PixelRect toPixels(const Rect& canvasRect) const;
  Vec2 toCanvas(float pixelX, float pixelY) const;
  PixelRect canvasArea() const;
  bool insideCanvas(Vec2 canvasPoint) const;
};

}  // namespace mg
