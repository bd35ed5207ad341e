#include "render/CanvasFit.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace mg {

Vec2 canvasForScreen(Vec2 screen, const Layer& scaler) {
  const Vec2 ref = scaler.referenceResolution;
  if (screen.x <= 0 || screen.y <= 0 || screen.x > screen.y) return ref;
  // Taller than the reference: the full width, the extra height between the anchored rows.
  // Wider (a tablet, a square window): the full height, the extra width at the sides.
  // Either way the layout never gets narrower or shorter than it was made for, whatever
  // the screen was when the game started.
  if (screen.y * ref.x >= screen.x * ref.y) return {ref.x, ref.x * screen.y / screen.x};
  return {ref.y * screen.x / screen.y, ref.y};
}

Viewport fitCanvas(Runtime& runtime, int pixelWidth, int pixelHeight) {
  const Vec2 screen{static_cast<float>(std::max(1, pixelWidth)), static_cast<float>(std::max(1, pixelHeight))};
  runtime.setScreenSize(screen);
  const Layer* scaler = nullptr;
  SceneObject& root = runtime.root();
  for (size_t i = 0; i < root.childCount() && !scaler; ++i) scaler = root.child(i).get<Layer>();
  const Vec2 canvas = scaler ? canvasForScreen(screen, *scaler) : Layer{}.referenceResolution;
  runtime.setCanvasSize(canvas);
  return Viewport::fit(pixelWidth, pixelHeight, canvas);
}

}  // namespace mg
