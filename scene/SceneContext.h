#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace mg {

// Every window the screen controller holds, plus the category screens; the window
// builders fill these in and the scene hands them to the controller.
struct Windows {
  SceneObject* homeScreen = nullptr;
  SceneObject* episodeScreen = nullptr;
  SceneObject* levelScreen = nullptr;
  SceneObject* gameScreen = nullptr;
  SceneObject* settingScreen = nullptr;
  SceneObject* levelCompleteScreen = nullptr;
  SceneObject* quitGameScreen = nullptr;
  SceneObject* selectLanguageScreen = nullptr;
  SceneObject* commonPopup = nullptr;
  SceneObject* revealLetterPopup = nullptr;
  SceneObject* removeLettersPopup = nullptr;
  SceneObject* getMoreCoinsPopup = nullptr;
  SceneObject* rememberScreen = nullptr;
  SceneObject* puzzleScreen = nullptr;
  SceneObject* schulteScreen = nullptr;
  SceneObject* gameManagerScreen = nullptr;
  SceneObject* refrashPopup = nullptr;
  SceneObject* searchPopup = nullptr;
  SceneObject* viewPopup = nullptr;
  SceneObject* errorPopup = nullptr;
  SceneObject* errorNoStepPopup = nullptr;
  SceneObject* selectLevelPopup = nullptr;
  SceneObject* dailyBonusPopup = nullptr;
};

// What a window builder works with.
struct SceneContext {
  Runtime& runtime;
  AssetLibrary& assets;
  SceneObject& canvas;    // the root layer: 1080 x 1920, parent of every window
  SceneObject& managers;  // holds the managers
  Windows windows;
};

}  // namespace mg
