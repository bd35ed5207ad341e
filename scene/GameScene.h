#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Runtime.h"
#include "scene/SceneContext.h"

namespace mg {

// Builds the whole game scene into the runtime: the root layer, the input dispatcher,
// the managers and every window. The caller then loads the runtime.
Windows buildGameScene(Runtime& runtime, AssetLibrary& assets);

}  // namespace mg
