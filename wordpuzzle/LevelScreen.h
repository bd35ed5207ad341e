#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace mg {

class Label;

class LevelContent;
class SceneObject;
struct LevelInfo;

// The level list of one episode ("LevelScreen"): one permanent slot per level, locks,
// ticks and an arrow from the progress, scrolled to the progress.
class LevelScreen : public Component {
 public:
  std::vector<LevelContent*> allLevels;
  SceneObject* levelContentRoot = nullptr;
  SceneObject* levelContentScroll = nullptr;
  int episodeNumber = 0;
  int maxAllowedScroll = 0;
  int rowHeight = 175;
  Label* txtTitle = nullptr;  // names the episode shown

  void PrepareLevelScreen(int _episodeNumber, const LevelInfo* episodeInfo);
  void SetScrollPosition();
  void OnLevelSelected(SceneObject* levelContent);
  void OnCloseButtonPressed();

  // The level a slot's object name stands for: the number left after every "Level-" is
  // removed, 0 when that is not a number.
  static int levelFromName(const std::string& name);

  void onStart() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "LevelScreen"; }
};

}  // namespace mg
