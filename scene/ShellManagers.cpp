#include "scene/Windows.h"
#include "scene/designer/ShellValues.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"

namespace mg {

// The screen controller and the touch gate, which switches the scene's tap dispatcher.
void addShellManagers(SceneContext& ctx) {
  auto& ui = ctx.managers.add<UIController>();
  ui.levelsPerEpisode = designer::shell::levelsPerEpisode;
  ui.totalEpisodes = designer::shell::totalEpisodes;
  auto& input = ctx.managers.add<InputManager>();
  input.eventSystem = ctx.runtime.findObject("InputDispatcher");
}

}  // namespace mg
