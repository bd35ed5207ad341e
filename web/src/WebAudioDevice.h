#pragma once
#include <map>

#include "engine/AudioDevice.h"

namespace mg::web {

// Sound through the page's Web Audio context. The page fetches and decodes each clip once;
// the context starts with the player's first tap, as browsers require, and sounds asked
// for before then are skipped.
class WebAudioDevice final : public AudioDevice {
 public:
  void playOnce(const SoundRef& clip, float volume) override;
  int startTrack(const SoundRef& clip, float volume, bool loop) override;
  void stopTrack(int track) override;
  void pauseTrack(int track, bool paused) override;
  void setTrackVolume(int track, float volume) override;
  bool isTrackPlaying(int track) const override;
  // The page tells when a track that does not loop has played to its end.
  void trackEnded(int track) { tracks_.erase(track); }

 private:
  std::map<int, bool> tracks_;  // id -> paused
  int lastId_ = 0;
};

}  // namespace mg::web
