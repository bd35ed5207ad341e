/*
 * Keeps an outline round the focused box by copying its world rectangle, widened by a margin, each
 * frame.
 */
#include "scene/FocusRing.h"

#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/Layer.h"
#include "scene/Build.h"
#include "scene/SceneContext.h"

namespace mg {

void FocusRing::follow(uint64_t boxId) {
  target_ = boxId;
  place();
}

void FocusRing::onFrame() {
  if (target_) place();
}

// Looks the target up by id each time, so a box that is gone gives null and hides the ring.
// target_ is kept, so the ring returns once an inactive box is active again.
void FocusRing::place() {
  if (!ring) return;
  const auto* box = target_ ? dynamic_cast<const Box*>(runtime().componentById(target_)) : nullptr;
  if (!box || !box->object().activeInHierarchy()) {
    if (ring->activeSelf()) ring->setActive(false);
    return;
  }
  const Rect r = box->worldRect();
  Box& own = *ring->get<Box>();
  // A box at x = 100 and 200 wide gives a ring at 90, 220 wide.
  const Vec2 at{r.x - kMargin, r.y - kMargin}, size{r.w + 2 * kMargin, r.h + 2 * kMargin};
  if (own.anchoredPosition.x != at.x || own.anchoredPosition.y != at.y) own.anchoredPosition = at;
  if (own.sizeDelta.x != size.x || own.sizeDelta.y != size.y) own.sizeDelta = size;
  if (!ring->activeSelf()) ring->setActive(true);
}

void buildFocusRing(SceneContext& ctx) {
  SceneObject& layer = ctx.canvas.addChild("FocusLayer");
  layer.add<Box>().fill();
  Layer& above = layer.add<Layer>();
  above.overrideSorting = true;
  above.sortingOrder = 999;  // over every window, under the save notice
  Picture& ring = build::panel(layer, "FocusRing", build::bottomLeft, {0, 0}, {0, 0}, {1.0f, 0.84f, 0.2f, 1}, 24);
  ring.outline = true;
  ring.catchesTaps = false;
  ring.object().get<Box>()->pivot = {0, 0};
  ring.object().setActive(false);
  // The component sits on the layer, not on the ring, so hiding the ring leaves its own object
  // active.
  layer.add<FocusRing>().ring = &ring.object();
}

}  // namespace mg
