#include "app/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "app/AlsaLog.h"
#include "engine/Log.h"

namespace mg::app {

namespace {

constexpr int kChannels = 24;
// A looping clip longer than this on disk is streamed: decoded whole to the device's
// format it would take several times its file's size.
constexpr std::uintmax_t kStreamFromBytes = 256 * 1024;

int mixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

MixerAudioDevice::MixerAudioDevice() = default;

MixerAudioDevice::~MixerAudioDevice() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  wake_.notify_all();
  if (closer_.joinable()) closer_.join();
  closeDevice();
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device opens on the first sound, so a game that never plays one pays nothing.
bool MixerAudioDevice::ensureOpen() {
  if (tried_) return open_;
  tried_ = true;
  if (!initialised_) {
    sendAlsaErrorsToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::warning(std::string("no audio device (") + SDL_GetError() + "); the game plays silently");
      return false;
    }
    initialised_ = true;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning(std::string("no audio device (") + Mix_GetError() + "); the game plays silently");
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  lastSound_ = std::chrono::steady_clock::now();
  if (!closer_.joinable()) closer_ = std::thread([this] { closeWhenQuiet(); });
  wake_.notify_all();
  return true;
}

bool MixerAudioDevice::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

void MixerAudioDevice::played() { lastSound_ = std::chrono::steady_clock::now(); }

// Runs beside the game: while the device is open, looks once a second whether anything
// plays (a paused track counts as playing) and closes the device after kQuietFor of
// silence; while it is closed, sleeps until it opens.
void MixerAudioDevice::closeWhenQuiet() {
  constexpr auto kLook = std::chrono::seconds(1);
  constexpr auto kQuietFor = std::chrono::seconds(3);
  std::unique_lock lock(mutex_);
  while (!quitting_) {
    if (!open_) {
      wake_.wait(lock);
      continue;
    }
    wake_.wait_for(lock, kLook);
    if (quitting_ || !open_) continue;
    if (Mix_Playing(-1) > 0 || Mix_PlayingMusic()) {
      played();
      continue;
    }
    if (std::chrono::steady_clock::now() - lastSound_ >= kQuietFor) closeDevice();
  }
}

// Clips are loaded in the open device's format, so they go with it; a clip that failed
// stays known as failed, so its warning is not given again.
void MixerAudioDevice::closeDevice() {
  if (!open_) return;
  Mix_HaltMusic();
  for (auto it = streams_.begin(); it != streams_.end();)
    if (it->second) {
      Mix_FreeMusic(it->second);
      it = streams_.erase(it);
    } else {
      ++it;
    }
  Mix_HaltChannel(-1);
  for (auto it = chunks_.begin(); it != chunks_.end();)
    if (it->second) {
      Mix_FreeChunk(it->second);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  Mix_CloseAudio();
  trackChannels_.clear();  // nothing was playing on them
  streamTrack_ = 0;
  open_ = false;
  tried_ = false;  // the next sound opens it again
}

Mix_Chunk* MixerAudioDevice::chunk(const SoundRef& clip) {
  if (clip.file.empty() || !ensureOpen()) return nullptr;
  const std::string key = clip.file.string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(key.c_str());
  if (!c) Log::warning("cannot read the sound \"" + key + "\": " + Mix_GetError() + "; it stays silent");
  return chunks_[key] = c;
}

bool MixerAudioDevice::streams(const SoundRef& clip, bool loop) const {
  if (!loop || clip.file.empty() || (streamTrack_ != 0)) return false;
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(clip.file, ec);
  return !ec && bytes > kStreamFromBytes;
}

Mix_Music* MixerAudioDevice::stream(const SoundRef& clip) {
  if (!ensureOpen()) return nullptr;
  const std::string key = clip.file.string();
  if (auto it = streams_.find(key); it != streams_.end()) return it->second;
  Mix_Music* m = Mix_LoadMUS(key.c_str());
  if (!m) Log::warning("cannot read the sound \"" + key + "\": " + Mix_GetError() + "; it stays silent");
  return streams_[key] = m;
}

void MixerAudioDevice::start() {
  std::lock_guard lock(mutex_);
  if (started_) return;
  started_ = true;
  auto waiting = std::exchange(waiting_, {});
  for (const auto& [track, w] : waiting) begin(track, w);
}

void MixerAudioDevice::begin(int track, const Waiting& w) {
  if (streams(w.clip, w.loop)) {
    Mix_Music* m = stream(w.clip);
    if (!m) return;
    Mix_VolumeMusic(mixVolume(w.volume));
    if (Mix_PlayMusic(m, -1) != 0) return;
    played();
    streamTrack_ = track;
    if (w.paused) {
      Mix_PauseMusic();
      pausedTracks_.insert(track);
    }
    return;
  }
  Mix_Chunk* c = chunk(w.clip);
  if (!c) return;
  const int channel = Mix_PlayChannel(-1, c, w.loop ? -1 : 0);
  if (channel < 0) return;
  played();
  Mix_Volume(channel, mixVolume(w.volume));
  trackChannels_[track] = channel;
  if (w.paused) {
    Mix_Pause(channel);
    pausedTracks_.insert(track);
  }
}

void MixerAudioDevice::playOnce(const SoundRef& clip, float volume) {
  std::lock_guard lock(mutex_);
  if (!started_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  const int channel = Mix_PlayChannel(-1, c, 0);
  if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
  played();
}

int MixerAudioDevice::startTrack(const SoundRef& clip, float volume, bool loop) {
  std::lock_guard lock(mutex_);
  const int id = ++nextTrack_;
  if (started_)
    begin(id, {clip, volume, loop, false});
  else
    waiting_[id] = {clip, volume, loop, false};
  return id;
}

void MixerAudioDevice::stopTrack(int track) {
  std::lock_guard lock(mutex_);
  waiting_.erase(track);
  if (track == streamTrack_) {
    Mix_HaltMusic();
    streamTrack_ = 0;
    pausedTracks_.erase(track);
    return;
  }
  auto it = trackChannels_.find(track);
  if (it == trackChannels_.end()) return;
  Mix_HaltChannel(it->second);
  trackChannels_.erase(it);
  pausedTracks_.erase(track);
}

void MixerAudioDevice::pauseTrack(int track, bool paused) {
  std::lock_guard lock(mutex_);
  if (auto w = waiting_.find(track); w != waiting_.end()) w->second.paused = paused;
  if (track == streamTrack_) {
    if (paused) {
      Mix_PauseMusic();
      pausedTracks_.insert(track);
    } else {
      Mix_ResumeMusic();
      pausedTracks_.erase(track);
    }
    return;
  }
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
  std::lock_guard lock(mutex_);
  if (auto w = waiting_.find(track); w != waiting_.end()) w->second.volume = volume;
  if (track == streamTrack_) Mix_VolumeMusic(mixVolume(volume));
  auto it = trackChannels_.find(track);
  if (it != trackChannels_.end()) Mix_Volume(it->second, mixVolume(volume));
}

bool MixerAudioDevice::isTrackPlaying(int track) const {
  std::lock_guard lock(mutex_);
  if (auto w = waiting_.find(track); w != waiting_.end()) return !w->second.paused;
  if (track == streamTrack_) return Mix_PlayingMusic() && !Mix_PausedMusic();
  auto it = trackChannels_.find(track);
  return it != trackChannels_.end() && Mix_Playing(it->second) && !Mix_Paused(it->second);
}

void MixerAudioDevice::pauseAll(bool paused) {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  Mix_Resume(-1);
  if (streamTrack_ != 0 && !pausedTracks_.count(streamTrack_)) Mix_ResumeMusic();
  for (int track : pausedTracks_)
    if (auto it = trackChannels_.find(track); it != trackChannels_.end()) Mix_Pause(it->second);
}

}  // namespace mg::app
