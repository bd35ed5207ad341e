#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/AudioDevice.h"

struct Mix_Chunk;

namespace mg::app {

// Sound through SDL_mixer: one-shots on free channels, each track on a channel of its
// own. Clips are decoded once, on first use. When no device can be opened the game plays
// silently and says so once in the log.
class MixerAudioDevice final : public AudioDevice {
 public:
  MixerAudioDevice();
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  bool isOpen() const { return open_; }
  // Opens the device. Until then tracks wait and one-shots are dropped, so that opening
  // the sound system (slow on some machines) does not hold up the first frame.
  void start();

  void playOnce(const SoundRef& clip, float volume) override;
  int startTrack(const SoundRef& clip, float volume, bool loop) override;
  void stopTrack(int track) override;
  void pauseTrack(int track, bool paused) override;
  void setTrackVolume(int track, float volume) override;
  bool isTrackPlaying(int track) const override;
  // Pauses or resumes everything (the app in the background).
  void pauseAll(bool paused);

 private:
  Mix_Chunk* chunk(const SoundRef& clip);
  bool ensureOpen();

  bool open_ = false;
  bool tried_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr for a clip that failed
  std::map<int, int> trackChannels_;          // track id -> channel
  struct Waiting {
    SoundRef clip;
    float volume;
    bool loop;
    bool paused;
  };
  void begin(int track, const Waiting& w);
  bool started_ = false;
  std::map<int, Waiting> waiting_;            // tracks asked for before start()
  std::set<int> pausedTracks_;               // paused one by one, kept paused by pauseAll(false)
  int nextTrack_ = 0;
};

}  // namespace mg::app
