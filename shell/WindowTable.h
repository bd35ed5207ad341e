#pragma once

namespace mg {

class SceneObject;

// Every window the screen controller holds, plus the category screens; the window
// builders fill these in and the screen controller keeps them.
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
  SceneObject* howToCard = nullptr;
  SceneObject* statisticsScreen = nullptr;
  SceneObject* moveProgress = nullptr;  // the settings' window for moving progress by file
};

}  // namespace mg
