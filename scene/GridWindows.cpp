#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void buildGridWindows(SceneContext& ctx) {
  ctx.windows.gameManagerScreen = &build::window(ctx.canvas, "GameManagerScreen");
  ctx.windows.refrashPopup = &build::window(ctx.canvas, "RefrashPopup");
  ctx.windows.searchPopup = &build::window(ctx.canvas, "SearchPopup");
  ctx.windows.viewPopup = &build::window(ctx.canvas, "ViewPopup");
  ctx.windows.errorPopup = &build::window(ctx.canvas, "ErrorPopup");
  ctx.windows.errorNoStepPopup = &build::window(ctx.canvas, "ErrorNoStepPopup");
  ctx.windows.selectLevelPopup = &build::window(ctx.canvas, "SelectLevelPopup");
  ctx.windows.levelCompleteScreen = &build::window(ctx.canvas, "LevelComplete");
}

}  // namespace mg
