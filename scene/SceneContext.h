#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "shell/WindowTable.h"

namespace mg {

// What a window builder works with.
struct SceneContext {
  Runtime& runtime;
  AssetLibrary& assets;
  SceneObject& canvas;    // the root layer: 1080 x 1920, parent of every window
  SceneObject& managers;  // holds the managers
  Windows windows;
};

}  // namespace mg
