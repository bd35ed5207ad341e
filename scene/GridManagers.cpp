#include "scene/Windows.h"

namespace mg {

// GridManager lives on the grid screen itself (scene/GridWindows.cpp); the grid games
// add no manager object of their own.
void addGridManagers(SceneContext& ctx) { (void)ctx; }

}  // namespace mg
