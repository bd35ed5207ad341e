#pragma once
#include "engine/Geometry.h"
#include "engine/Runtime.h"
#include "engine/ui/Layer.h"
#include "render/Viewport.h"

namespace mg {

// The canvas a screen of that size gets from the scene's scaling layer. A portrait screen
// gets a canvas of its own shape that holds the whole reference canvas (the reference width
// on phones taller than 9:16, the reference height on tablets), so nothing is letterboxed,
// backdrops reach the edges and anchored widgets keep to them. A landscape screen keeps the
// reference canvas, the portrait layout centred with bars at the sides. It depends on the
// screen alone, so a rotation or a resize lays the game out again as a fresh start would.
Vec2 canvasForScreen(Vec2 screen, const Layer& scaler);

// Tells the runtime its screen and shapes its canvas by the first top-level layer (the
// reference canvas without one); the answer places that canvas on the screen.
Viewport fitCanvas(Runtime& runtime, int pixelWidth, int pixelHeight);

}  // namespace mg
