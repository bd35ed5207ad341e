#pragma once
#include "engine/SceneObject.h"

namespace mg {

// The sound, music and notification toggle buttons ("btnSound", "btnMusic",
// "btnNotification"), side by side across `parent` (a panel of the settings window).
void buildPreferenceToggles(SceneObject& parent);

}  // namespace mg
