#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void buildEconomyWindows(SceneContext& ctx) {
  ctx.windows.getMoreCoinsPopup = &build::window(ctx.canvas, "GetMoreCoins");
  ctx.windows.dailyBonusPopup = &build::window(ctx.canvas, "DailyBonus");
}

}  // namespace mg
