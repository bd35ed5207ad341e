#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Component.h"

namespace mg {

// An audio source on a scene object: one track of its own, plus overlapping one-shots.
class SoundPlayer : public Component {
 public:
  SoundRef clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;

  void playOnce(const SoundRef& sound, float volumeScale = 1);
  void play();
  void stop();
  void pause();
  void resume();
  bool isPlaying() const;

  void onDestroy() override { stop(); }
  std::string_view className() const override { return "SoundPlayer"; }

 private:
  int track_ = 0;
};

}  // namespace mg
