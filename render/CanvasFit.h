#pragma once
#include "engine/Geometry.h"
#include "engine/Runtime.h"
#include "engine/ui/Layer.h"
#include "render/Viewport.h"

namespace mg {

// The canvas a screen of that size gets from the scene's scaling layer. A screen at least
// as tall as the layer's reference (9:16 in portrait) gets a canvas of its own shape,
// scaled as the layer's match value asks (the width fully on tall phones, once the scene
// has chosen that), so nothing is letterboxed and anchored widgets reach the edges. A
// wider screen keeps the reference canvas, with bars at the sides.
Vec2 canvasForScreen(Vec2 screen, const Layer& scaler);

// Tells the runtime its screen and shapes its canvas by the first top-level layer (the
// reference canvas without one); the answer places that canvas on the screen.
Viewport fitCanvas(Runtime& runtime, int pixelWidth, int pixelHeight);

}  // namespace mg
