#include "engine/Log.h"
#include "scene/Windows.h"
#include "shell/UIController.h"

namespace mg {

// The screen controller holds every window; it reaches them only through these fields.
void wireShell(SceneContext& ctx) {
  auto* ui = ctx.managers.get<UIController>();
  if (!ui) {
    Log::error("wireShell: no UIController on the managers");
    return;
  }
  static_cast<Windows&>(*ui) = ctx.windows;
}

}  // namespace mg
