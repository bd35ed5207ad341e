#pragma once
#include "engine/Event.h"
#include "engine/Singleton.h"

namespace mg {

class SoundPlayer;

// The background track: follows the music switch and pauses around the level-complete
// animation.
class BGMusic : public Singleton<BGMusic> {
 public:
  SoundPlayer* bgAudio = nullptr;

  // Starts the track when the stored music switch is on.
  void InitBgMusic();
  void OnMusicStatusChanged(bool status);
  void PauseBgMusic();
  void ResumeBgMusic();

  void onStart() override { InitBgMusic(); }
  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "BGMusic"; }

 private:
  EventLink musicLink_;
  bool paused_ = false;  // paused by PauseBgMusic: ResumeBgMusic continues it
};

}  // namespace mg
