#include "grid/PlayGameButton.h"

#include "engine/Log.h"
#include "engine/ui/PushButton.h"
#include "grid/GridLinks.h"
#include "shell/UIController.h"

namespace mg {

void PlayGameButton::onEnable() {
  button = object().get<PushButton>();
  if (button) button->addListener([this] { onClick(); });
}

void PlayGameButton::onDisable() {
  if (button) button->removeAllListeners();
}

void PlayGameButton::onClick() {
  SceneObject* screen = UIController::Instance().gameManagerScreen;
  GridManager* gm = screen ? screen->get<GridManager>() : nullptr;
  if (!gm) {
    Log::error("PlayGameButton: the grid screen has no GridManager");
    return;
  }
  gm->SetType(type, stType, 3, 1, 0);
  gridlinks::leaveHomeFor("ActivateGameManager");
}

}  // namespace mg
