#pragma once
#include "engine/Event.h"
#include "shell/Popup.h"

namespace mg {

class LevelUI;
class SceneObject;

// The level picker: one entry per offered level key of the current kind, rebuilt every
// time it opens. While it is open the wallet pays nothing for videos: a video here
// unlocks a level instead.
class SelectedLevelPopup : public Popup {
 public:
  SceneObject* levelContentRoot = nullptr;
  SceneObject* levelContentScroll = nullptr;
  LevelUI* levelUIPref = nullptr;
  // The locked entry whose rewarded video is playing; shared by every picker.
  static inline LevelUI* level = nullptr;

  void OnRewardedFinished(bool isCompleted);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  std::string_view className() const override { return "SelectedLevelPopup"; }

 private:
  EventLink rewardedLink_;
};

}  // namespace mg
