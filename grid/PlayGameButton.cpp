#include "grid/PlayGameButton.h"

#include "engine/Log.h"
#include "engine/ui/PushButton.h"
#include "home/HomeScreen.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

namespace {

// The home screen's leaving runs `method` when it is done; without a home screen the
// grid screen opens at once.
void leaveHomeFor(const std::string& method) {
  UIController& ui = UIController::Instance();
  HomeScreen* screen = ui.homeScreen ? ui.homeScreen->get<HomeScreen>() : nullptr;
  if (!screen) {
    Log::error("grid: no home screen to leave; the game screen opens at once");
    UIExtentions::Activate(ui.gameManagerScreen);
    return;
  }
  screen->DisableHomeScreen(method);
}

}  // namespace

void PlayGameButton::onEnable() {
  button = object().get<PushButton>();
  if (button) button->addListener([this] { onClick(); });
}

void PlayGameButton::onDisable() {
  // Pairs with onEnable so that reopening the screen does not stack handlers; it clears every
  // listener on the button, including ones added elsewhere.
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
  leaveHomeFor("ActivateGameManager");
}

}  // namespace mg
