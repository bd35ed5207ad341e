#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void buildLanguageWindows(SceneContext& ctx) {
  ctx.windows.selectLanguageScreen = &build::window(ctx.canvas, "SelectLanguage");
}

}  // namespace mg
