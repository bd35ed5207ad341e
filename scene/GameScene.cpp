/*
 * Assembles the scene in a fixed order: canvas, managers, windows, then wireShell. One
 * SceneContext goes through all these steps, and the windows gathered in it are returned at the
 * end.
 */
#include "scene/GameScene.h"

#include "engine/ui/Box.h"
#include "engine/ui/Layer.h"
#include "engine/ui/TapDispatcher.h"
#include "scene/FocusRing.h"
#include "scene/SaveNotice.h"
#include "scene/Windows.h"
#include "shell/CanvasScaleSetter.h"

namespace mg {

Windows buildGameScene(Runtime& runtime, AssetLibrary& assets) {
  // Set before any builder runs, because the daily bonus tiles look a picture up through the
  // runtime's assets and skip it when there are none.
  runtime.setAssets(&assets);
  runtime.createObject("InputDispatcher").add<TapDispatcher>();
  SceneObject& canvas = runtime.createObject("UICanvas");
  canvas.add<Box>().fill();
  canvas.add<Layer>();
  canvas.add<CanvasScaleSetter>();  // tall screens scale to the width
  SceneObject& managers = runtime.createObject("Managers");
  SceneContext ctx{runtime, assets, canvas, managers, {}};

  addShellManagers(ctx);
  addLocalizationManagers(ctx);
  addAudioManagers(ctx);
  addEconomyManagers(ctx);
  addServiceManagers(ctx);
  addGridManagers(ctx);
  addWordPuzzleManagers(ctx);

  buildHomeWindows(ctx);
  buildCategoryWindows(ctx);
  buildGridWindows(ctx);
  buildWordPuzzleWindows(ctx);
  buildEconomyWindows(ctx);
  buildLanguageWindows(ctx);
  buildStatsWindows(ctx);
  buildShellPopups(ctx);
  buildFocusRing(ctx);
  buildSaveNotice(ctx);
  // Runs last, so the window pointers stored by the builders are already in ctx.
  wireShell(ctx);
  return ctx.windows;
}

}  // namespace mg
