#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void buildWordPuzzleWindows(SceneContext& ctx) {
  ctx.windows.episodeScreen = &build::window(ctx.canvas, "EpisodeScreen");
  ctx.windows.levelScreen = &build::window(ctx.canvas, "LevelScreen");
  ctx.windows.gameScreen = &build::window(ctx.canvas, "GameScreen");
  ctx.windows.revealLetterPopup = &build::window(ctx.canvas, "RevealCharacterPopup");
  ctx.windows.removeLettersPopup = &build::window(ctx.canvas, "RemoveLettersPopup");
}

}  // namespace mg
