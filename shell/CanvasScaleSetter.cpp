/*
 * Makes the layer match the screen's width when the aspect exceeds 1.86: at 2.22 it is adjusted,
 * at 1.78 it is left alone.
 */
#include "shell/CanvasScaleSetter.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Layer.h"
#include "shell/UIController.h"

namespace mg {

void CanvasScaleSetter::onStart() {
  if (UIController::Instance().screenAspect <= kTallAspect) return;
  auto* layer = object().get<Layer>();
  if (!layer) {
    Log::warning("CanvasScaleSetter on \"" + object().name() + "\" has no layer to adjust");
    return;
  }
  layer->matchWidthOrHeight = 0;  // match the width fully
}

}  // namespace mg
