#include "app/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AlsaLog.h"
#include "engine/Log.h"

namespace mg::app {

namespace {

constexpr int kChannels = 24;

int mixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

MixerAudioDevice::MixerAudioDevice() = default;

MixerAudioDevice::~MixerAudioDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device opens on the first sound, so a game that never plays one pays nothing.
bool MixerAudioDevice::ensureOpen() {
  if (tried_) return open_;
  tried_ = true;
  sendAlsaErrorsToLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("no audio device (") + SDL_GetError() + "); the game plays silently");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning(std::string("no audio device (") + Mix_GetError() + "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

Mix_Chunk* MixerAudioDevice::chunk(const SoundRef& clip) {
  if (clip.file.empty() || !ensureOpen()) return nullptr;
  const std::string key = clip.file.string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(key.c_str());
  if (!c) Log::warning("cannot read the sound \"" + key + "\": " + Mix_GetError() + "; it stays silent");
  return chunks_[key] = c;
}

void MixerAudioDevice::start() {
  if (started_) return;
  started_ = true;
  auto waiting = std::exchange(waiting_, {});
  for (const auto& [track, w] : waiting) begin(track, w);
}

void MixerAudioDevice::begin(int track, const Waiting& w) {
  Mix_Chunk* c = chunk(w.clip);
  if (!c) return;
  const int channel = Mix_PlayChannel(-1, c, w.loop ? -1 : 0);
  if (channel < 0) return;
  Mix_Volume(channel, mixVolume(w.volume));
  trackChannels_[track] = channel;
  if (w.paused) {
    Mix_Pause(channel);
    pausedTracks_.insert(track);
  }
}

void MixerAudioDevice::playOnce(const SoundRef& clip, float volume) {
  if (!started_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  const int channel = Mix_PlayChannel(-1, c, 0);
  if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

int MixerAudioDevice::startTrack(const SoundRef& clip, float volume, bool loop) {
  const int id = ++nextTrack_;
  if (started_)
    begin(id, {clip, volume, loop, false});
  else
    waiting_[id] = {clip, volume, loop, false};
  return id;
}

void MixerAudioDevice::stopTrack(int track) {
  waiting_.erase(track);
  auto it = trackChannels_.find(track);
  if (it == trackChannels_.end()) return;
  Mix_HaltChannel(it->second);
  trackChannels_.erase(it);
  pausedTracks_.erase(track);
}

void MixerAudioDevice::pauseTrack(int track, bool paused) {
  if (auto w = waiting_.find(track); w != waiting_.end()) w->second.paused = paused;
  auto it = trackChannels_.find(track);
  if (it == trackChannels_.end()) return;
  if (paused) {
    Mix_Pause(it->second);
    pausedTracks_.insert(track);
  } else {
    Mix_Resume(it->second);
    pausedTracks_.erase(track);
  }
}

void MixerAudioDevice::setTrackVolume(int track, float volume) {
  if (auto w = waiting_.find(track); w != waiting_.end()) w->second.volume = volume;
  auto it = trackChannels_.find(track);
  if (it != trackChannels_.end()) Mix_Volume(it->second, mixVolume(volume));
}

bool MixerAudioDevice::isTrackPlaying(int track) const {
  if (auto w = waiting_.find(track); w != waiting_.end()) return !w->second.paused;
  auto it = trackChannels_.find(track);
  return it != trackChannels_.end() && Mix_Playing(it->second) && !Mix_Paused(it->second);
}

void MixerAudioDevice::pauseAll(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  Mix_Resume(-1);
  for (int track : pausedTracks_)
    if (auto it = trackChannels_.find(track); it != trackChannels_.end()) Mix_Pause(it->second);
}

}  // namespace mg::app
