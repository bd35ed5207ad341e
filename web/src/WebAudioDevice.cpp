/*
 * Forwards sound calls to the page and keeps a map of the tracks not yet stopped or ended, so a
 * call with an unknown id does nothing.
 */
#include "web/src/WebAudioDevice.h"

#include "web/src/Bridge.h"

namespace mg::web {

void WebAudioDevice::playOnce(const SoundRef& clip, float volume) {
  if (clip) mgPlaySound(clip.path.c_str(), volume, 0, 0);
}

int WebAudioDevice::startTrack(const SoundRef& clip, float volume, bool loop) {
  // Ids start at 1, because playOnce passes 0 for a sound with no track. A clip that tests false
  // still gets an id, but no entry in the map, so it doesn't count as playing.
  const int id = ++lastId_;
  if (!clip) return id;
  tracks_[id] = false;
  mgPlaySound(clip.path.c_str(), volume, id, loop ? 1 : 0);
  return id;
}

void WebAudioDevice::stopTrack(int track) {
  if (tracks_.erase(track)) mgStopTrack(track);
}

void WebAudioDevice::pauseTrack(int track, bool paused) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  it->second = paused;
  mgPauseTrack(track, paused ? 1 : 0);
}

void WebAudioDevice::setTrackVolume(int track, float volume) {
  if (tracks_.count(track)) mgSetTrackVolume(track, volume);
}

bool WebAudioDevice::isTrackPlaying(int track) const {
  auto it = tracks_.find(track);
  return it != tracks_.end() && !it->second;
}

}  // namespace mg::web
