/*
 * Declares the list entry that shows a level's pictures, lock state and number.
 */
#pragma once
#include <array>

#include "engine/Component.h"

namespace mg {

class Label;
class Picture;
class SceneObject;
struct Level;

// One slot of the level list.
class LevelContent : public Component {
 public:
  // Frame i shows path i of the level's allPictures; null frames are skipped.
  std::array<Picture*, 4> pictureFrames{};
  SceneObject* imgLock = nullptr;
  SceneObject* imgSign = nullptr;
  // Printed after the translated "txtLevel" word.
  int levelNumber = 0;
  Label* txtLevel = nullptr;

  void SetLevelUI(const Level* thisLevel);
  void InitializeLevel(bool isLocked, bool isLastUnlockedLevel);

  std::string_view className() const override { return "LevelContent"; }
};

}  // namespace mg
