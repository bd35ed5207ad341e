#pragma once
#include <array>
#include <string>

#include "engine/AssetLibrary.h"
#include "engine/Component.h"

namespace mg {

class Label;
class Picture;
class SceneObject;
struct Level;

// One entry of the episode list: the first level's pictures, a label, a lock or a sign.
class EpisodeContent : public Component {
 public:
  std::array<Picture*, 4> pictureFrames{};
  Label* txtEpisodeName = nullptr;
  SceneObject* imgLock = nullptr;
  SceneObject* imgSign = nullptr;
  bool isInitialized = false;
  int episodeNumber = -1;

  void SetEpisodeUI(int _episodeNumber, const std::string& episodeName, const Level* thisLevel);
  void OnOpenEpisodeButtoPressed();

  void onEnable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "EpisodeContent"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<EpisodeContent>(*this); }
  void remap(const CloneMap& map) override;

 private:
  PictureRef templateSign_;  // the sign of the current episode
};

}  // namespace mg
