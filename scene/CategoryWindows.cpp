#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void buildCategoryWindows(SceneContext& ctx) {
  ctx.windows.rememberScreen = &build::window(ctx.canvas, "RememberScreen");
  ctx.windows.puzzleScreen = &build::window(ctx.canvas, "PuzzleScreen");
  ctx.windows.schulteScreen = &build::window(ctx.canvas, "SchulteScreen");
}

}  // namespace mg
