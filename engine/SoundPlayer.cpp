/*
 * Plays sounds for a scene object through the runtime's audio device. The player's own track is
 * known by its id in track_, where 0 means none; one-shots leave no id behind, so stop(), pause()
 * and resume() do not reach them.
 */
#include "engine/SoundPlayer.h"

#include "engine/AudioDevice.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace mg {

void SoundPlayer::playOnce(const SoundRef& sound, float volumeScale) {
  if (!sound) {
    Log::warning("SoundPlayer on \"" + object().name() + "\": no clip to play");
    return;
  }
  if (mute) return;
  runtime().audio().playOnce(sound, volume * volumeScale);
}

void SoundPlayer::play() {
  stop();
  if (!clip) {
    Log::warning("SoundPlayer on \"" + object().name() + "\": no clip to play");
    return;
  }
  // A muted player still starts its track, at volume 0, so there is an id to pause or stop.
  track_ = runtime().audio().startTrack(clip, mute ? 0 : volume, loop);
}

void SoundPlayer::stop() {
  if (track_ != 0) runtime().audio().stopTrack(track_);
  track_ = 0;
}

void SoundPlayer::pause() {
  if (track_ != 0) runtime().audio().pauseTrack(track_, true);
}

void SoundPlayer::resume() {
  if (track_ != 0) runtime().audio().pauseTrack(track_, false);
}

bool SoundPlayer::isPlaying() const { return track_ != 0 && runtime().audio().isTrackPlaying(track_); }

}  // namespace mg
