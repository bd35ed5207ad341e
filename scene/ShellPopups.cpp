#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void buildShellPopups(SceneContext& ctx) {
  ctx.windows.quitGameScreen = &build::window(ctx.canvas, "QuitGame");
  ctx.windows.commonPopup = &build::window(ctx.canvas, "CommonPopup");
}

}  // namespace mg
