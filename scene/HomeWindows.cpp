#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void buildHomeWindows(SceneContext& ctx) {
  ctx.windows.homeScreen = &build::window(ctx.canvas, "HomeScreen");
  ctx.windows.settingScreen = &build::window(ctx.canvas, "Settings");
}

}  // namespace mg
