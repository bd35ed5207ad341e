/*
 * Keeps a list of tracks instead of playing them. A track stays listed until it is stopped, even
 * when it was not started as a loop, because nothing here lets a clip run out.
 */
#include "engine/AudioDevice.h"

#include <algorithm>

namespace mg {

// Ids count up from 1, so a stopped track's id is not handed out again.
int NullAudioDevice::startTrack(const SoundRef& clip, float volume, bool) {
  tracks_.push_back({++lastId_, clip.path, volume, false});
  return lastId_;
}

void NullAudioDevice::stopTrack(int track) {
  std::erase_if(tracks_, [track](const Track& t) { return t.id == track; });
}

void NullAudioDevice::pauseTrack(int track, bool paused) {
  for (auto& t : tracks_)
    if (t.id == track) t.paused = paused;
}

void NullAudioDevice::setTrackVolume(int track, float volume) {
  for (auto& t : tracks_)
    if (t.id == track) t.volume = volume;
}

bool NullAudioDevice::isTrackPlaying(int track) const {
  return std::any_of(tracks_.begin(), tracks_.end(), [track](const Track& t) { return t.id == track && !t.paused; });
}

std::string NullAudioDevice::trackClip(int track) const {
  for (const auto& t : tracks_)
    if (t.id == track) return t.clip;
  return {};
}

}  // namespace mg
