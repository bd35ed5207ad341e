#pragma once
#include <memory>
#include <vector>

#include "engine/AssetLibrary.h"
#include "engine/Singleton.h"
#include "wordpuzzle/LevelInfo.h"

namespace mg {

class SceneObject;

// The episode list ("EpisodeScreen"): built once, 0.4 s after its first start, one entry
// per physics step; scrolls so that the furthest unlocked episode is in view.
class EpisodeScreen : public Singleton<EpisodeScreen> {
 public:
  SceneObject* episodeContentTemplate = nullptr;
  SceneObject* episodeScroll = nullptr;
  SceneObject* txtLoading = nullptr;
  PictureRef imgCheckMark;
  PictureRef imgRightArrow;
  // Entry n - 1 is episode n; nullptr for an episode whose asset could not be read.
  std::vector<std::shared_ptr<LevelInfo>> allEpisodeInfo;
  bool isInitialized = false;
  int maxAllowedScroll = 0;
  int rowHeight = 220;

  // The list window starts switched off, where the base lookup cannot see it.
  static EpisodeScreen& Instance();

  Sequence InitializeEpisodeScreen();
  void SetScrollPositionOnStartup();
  void SetScrollPosition();
  void OnCloseButtonPressed();
  void OpenLevelScreen(int episodeNumber);

  void onStart() override;
  void onEnable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "EpisodeScreen"; }

 private:
  bool started_ = false;
};

}  // namespace mg
