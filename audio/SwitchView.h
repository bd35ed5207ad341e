#pragma once
#include "engine/AssetLibrary.h"

namespace mg {

class Label;
class Picture;

// How every toggle button shows a switch: the state picture, and only the label of the
// current state switched on (the other one first switched off).
void showSwitchState(bool on, Picture* image, const PictureRef& onSprite, const PictureRef& offSprite, Label* onText,
                     Label* offText);

}  // namespace mg
