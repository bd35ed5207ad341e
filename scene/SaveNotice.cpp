/*
 * Builds a hidden banner on a layer of its own and shows it while the store has pending writes.
 */
#include "scene/SaveNotice.h"

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/Layer.h"
#include "scene/Build.h"
#include "scene/SceneContext.h"

namespace mg {

void SaveNotice::onFrame() {
  if (!notice) return;
  const bool waiting = runtime().store().pendingWrites() > 0;
  // Acts only when the state changes, not every frame.
  if (notice->activeSelf() != waiting) notice->setActive(waiting);
}

void buildSaveNotice(SceneContext& ctx) {
  SceneObject& layer = ctx.canvas.addChild("SaveNotice");
  layer.add<Box>().fill();
  Layer& above = layer.add<Layer>();
  above.overrideSorting = true;
  above.sortingOrder = 1000;  // over every window and popup
  Picture& panel = build::panel(layer, "SaveTrouble", build::top, {0, -60}, {960, 96}, {0.55f, 0.12f, 0.12f, 0.92f}, 24);
  panel.catchesTaps = false;
  Label& text = build::localized(panel.object(), "txtSaveTrouble", build::centre, {0, 0}, {920, 84}, "txtSaveTrouble", 38);
  text.catchesTaps = false;
  panel.object().setActive(false);
  // Sits on the layer, which stays active; on the banner itself it would be switched off along
  // with it and could not show it again.
  layer.add<SaveNotice>().notice = &panel.object();
}

}  // namespace mg
