/*
 * Draws a two-state switch from one flag, skipping the image or either label when it is null.
 */
#include "audio/SwitchView.h"

#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

namespace mg {

void showSwitchState(bool on, Picture* image, const PictureRef& onSprite, const PictureRef& offSprite, Label* onText,
                     Label* offText) {
  if (image) image->sprite = on ? onSprite : offSprite;
  // Hiding comes first, so both labels are not active together midway through a change.
  Label* hidden = on ? offText : onText;
  Label* shown = on ? onText : offText;
  if (hidden) hidden->object().setActive(false);
  if (shown) shown->object().setActive(true);
}

}  // namespace mg
