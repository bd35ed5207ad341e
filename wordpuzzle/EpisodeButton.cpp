/*
 * Opens the episode list on a press, provided the input manager accepts input at that moment.
 */
#include "wordpuzzle/EpisodeButton.h"

#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

void EpisodeButton::OnEpisodeButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Activate(UIController::Instance().episodeScreen);
}

}  // namespace mg
