#include "shell/UIExtentions.h"

#include "engine/ClipPlayer.h"
#include "engine/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "shell/UIController.h"

namespace mg {

void UIExtentions::Activate(SceneObject* window) {
  if (!window) {
    Log::warning("Activate: no window given");
    return;
  }
  UIController& controller = UIController::Instance();
  const bool wasClosing = controller.isClosing(window);
  controller.cancelClose(window);
  // Opened again while closing: finish the close now, so the window opens afresh and its
  // enable hooks set it up again (a screen that was leaving must become leavable again).
  if (wasClosing) window->setActive(false);
  const bool wasOn = window->activeSelf();
  // In front and on the stack before the enable hook runs, so that a window the hook opens
  // (the home screen's first-run picker) lands above this one and on top of the stack.
  window->moveToFront();
  controller.Push(window->name());
  window->setActive(true);
  if (!wasOn) {
    // A window closed with a fade is seen again: its entry clip brings it back.
    if (auto* clips = window->get<ClipPlayer>(); clips && clips->hasClip("Enter"))
      clips->play("Enter");
    else if (auto* group = window->get<AlphaGroup>())
      group->alpha = 1;
  }
}

void UIExtentions::Deactivate(SceneObject* window) {
  if (!window || !window->activeInHierarchy()) return;
  UIController& controller = UIController::Instance();
  if (auto* clips = window->get<ClipPlayer>()) {
    if (controller.isClosing(window)) return;  // already on its way out
    clips->play("Close");
    controller.startSequence("DisableWindow", controller.DisableWindow(window));
    return;
  }
  window->setActive(false);
  controller.Pop(window->name());
}

void UIExtentions::ClearAllChild(SceneObject* parent) {
  if (!parent) return;
  for (size_t i = 0; i < parent->childCount(); ++i) parent->child(i).destroy();
}

}  // namespace mg
