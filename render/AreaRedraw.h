#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/TextMeasurer.h"
#include "render/Painter.h"
#include "render/SceneRenderer.h"
#include "render/Viewport.h"

namespace mg {

// Draws each frame over the last one, redrawing only what changed: the commands that
// moved, appeared, disappeared, changed or changed places in the drawing order, each at
// its old and its new place. Those areas are snapped out to whole target pixels, merged,
// cleared and drawn again in drawing order, clipped to each area. The first frame, a new
// viewport and invalidate() redraw the whole target.
//
// The target must keep its pixels from frame to frame (a persistent frame). A front end
// draws with frame(), then puts on screen the areas it answers.
class AreaRedraw {
 public:
  explicit AreaRedraw(const TextMeasurer& measurer) : measurer_(measurer) {}

  // Draws the frame; the areas it drew, in target pixels (the whole target on a full
  // redraw, none when nothing changed).
  const std::vector<PixelRect>& frame(const SceneRenderer& renderer, SceneObject& root, const Viewport& viewport,
                                      Painter& painter);
  // The next frame redraws the whole target (the language changed, the window lost its
  // contents).
  void invalidate() { full_ = true; }
  bool lastWasFull() const { return lastFull_; }
  // The next frame also redraws what the last frame drew with the commands that match,
  // for pixels that changed outside the scene (a picture the browser has just decoded).
  void redrawWhere(const std::function<bool(const DrawCommand&)>& match);

  // Outlines each frame's areas in the frame itself; the outlines are wiped by the next
  // frame.
  bool showRedraw = false;
  // False: the whole target every frame (for comparisons).
  bool areasOnly = true;

  // Areas are merged into at most this many; beyond this share of the target the whole
  // target is redrawn, as it costs about the same.
  static constexpr size_t kMaxAreas = 12;
  static constexpr float kFullShare = 0.7f;

  // The areas (whole pixels) merged so that none overlap and there are at most
  // `maxAreas`: overlapping or touching rectangles become their union, then the pair
  // whose union adds the least is joined until few enough remain.
  static std::vector<PixelRect> merge(std::vector<PixelRect> areas, size_t maxAreas);

 private:
  std::vector<PixelRect> changedAreas(const std::vector<DrawCommand>& now, const std::vector<PixelRect>& bounds) const;
  // Where each of this frame's commands was in the last frame (kNone: it is new), most
  // often at the same index.
  void matchLast(const std::vector<DrawCommand>& now);
  static constexpr size_t kNone = static_cast<size_t>(-1);

  const TextMeasurer& measurer_;
  std::vector<DrawCommand> last_;
  std::vector<PixelRect> lastBounds_;
  // This frame's, in the storage of the frame before the last, so a frame allocates
  // little once the screen has been seen.
  std::vector<DrawCommand> now_;
  std::vector<PixelRect> bounds_;
  std::vector<size_t> match_;
  std::vector<std::pair<const Visual*, size_t>> lastBySource_;
  std::vector<PixelRect> lastOutlines_;
  std::vector<PixelRect> pending_;
  std::vector<PixelRect> drawn_;
  Viewport lastViewport_;
  bool full_ = true;
  bool lastFull_ = false;
};

}  // namespace mg
