#pragma once
#include <string>
#include <vector>

#include "engine/AssetLibrary.h"

namespace mg {

// Where sound goes. The desktop opens a real device; tests and headless runs use the
// null device, which records what was asked of it.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // An overlapping one-shot.
  virtual void playOnce(const SoundRef& clip, float volume) = 0;
  // Tracks: one per sound player.
  virtual int startTrack(const SoundRef& clip, float volume, bool loop) = 0;
  virtual void stopTrack(int track) = 0;
  virtual void pauseTrack(int track, bool paused) = 0;
  virtual void setTrackVolume(int track, float volume) = 0;
  virtual bool isTrackPlaying(int track) const = 0;
};

class NullAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    float volume;
  };
  std::vector<Played> oneShots;

  void playOnce(const SoundRef& clip, float volume) override { oneShots.push_back({clip.path, volume}); }
  int startTrack(const SoundRef& clip, float volume, bool loop) override;
  void stopTrack(int track) override;
  void pauseTrack(int track, bool paused) override;
  void setTrackVolume(int track, float volume) override;
  bool isTrackPlaying(int track) const override;
  // The clip of a track that plays now, or "".
  std::string trackClip(int track) const;

 private:
  struct Track {
    int id;
    std::string clip;
    float volume;
    bool paused;
  };
  std::vector<Track> tracks_;
  int lastId_ = 0;
};

}  // namespace mg
