#include "app/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>

#include "app/AlsaLog.h"
#include "engine/Log.h"

namespace mg::app {

namespace {

constexpr int kChannels = 24;
// A looping clip longer than this on disk is streamed: decoded whole to the device's
// format it would take several times its file's size.
constexpr std::uintmax_t kStreamFromBytes = 256 * 1024;

// SDL_mixer is opened with the first sound, not linked: its decoders bring some thirty
// libraries (MIDI synthesis and its sound servers among them) that would be loaded and
// relocated before the first frame, for a game that may never play a note.
struct MixerLibrary {
  void* handle = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Paused) Paused = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_PausedMusic) PausedMusic = nullptr;

  // Empty text when every function was found.
  std::string load() {
    if (handle) return {};
    handle = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!handle) return SDL_GetError();
    bool all = true;
    auto find = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(handle, name));
      all = all && slot;
    };
    find(OpenAudio, "Mix_OpenAudio");
    find(CloseAudio, "Mix_CloseAudio");
    find(AllocateChannels, "Mix_AllocateChannels");
    find(LoadWAV_RW, "Mix_LoadWAV_RW");
    find(FreeChunk, "Mix_FreeChunk");
    find(PlayChannelTimed, "Mix_PlayChannelTimed");
    find(Volume, "Mix_Volume");
    find(HaltChannel, "Mix_HaltChannel");
    find(Pause, "Mix_Pause");
    find(Resume, "Mix_Resume");
    find(Playing, "Mix_Playing");
    find(Paused, "Mix_Paused");
    find(LoadMUS, "Mix_LoadMUS");
    find(FreeMusic, "Mix_FreeMusic");
    find(PlayMusic, "Mix_PlayMusic");
    find(HaltMusic, "Mix_HaltMusic");
    find(PauseMusic, "Mix_PauseMusic");
    find(ResumeMusic, "Mix_ResumeMusic");
    find(VolumeMusic, "Mix_VolumeMusic");
    find(PlayingMusic, "Mix_PlayingMusic");
    find(PausedMusic, "Mix_PausedMusic");
    if (all) return {};
    unload();
    return "libSDL2_mixer-2.0.so.0 lacks functions this game uses";
  }
  // For a game that will play silently: the library and its decoders' memory go.
  void unload() {
    if (handle) SDL_UnloadObject(handle);
    handle = nullptr;
  }
};

MixerLibrary mix;

// Maps 0 to 1 onto the mixer's 0 to 128 and clamps the rest: 0.5 gives 64, 1.5 gives 128.
int mixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

MixerAudioDevice::MixerAudioDevice(std::chrono::milliseconds quietFor) : quietFor_(quietFor) {}

MixerAudioDevice::~MixerAudioDevice() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  wake_.notify_all();
  if (closer_.joinable()) closer_.join();
  closeDevice();
}

// SDL's audio system goes with the device: some of its backends keep a thread that
// looks for new devices every second.
void MixerAudioDevice::quitAudio() {
  if (!initialised_) return;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initialised_ = false;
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
  if (const std::string why = mix.load(); !why.empty()) {
    Log::warning("no audio device (" + why + "); the game plays silently");
    quitAudio();
    return false;
  }
  if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::warning(std::string("no audio device (") + SDL_GetError() + "); the game plays silently");
    quitAudio();
    mix.unload();
    return false;
  }
  mix.AllocateChannels(kChannels);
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

// Runs beside the game: while the device is open, looks about once a second whether
// anything plays (a paused track counts as playing) and closes the device after
// quietFor_ of silence; while it is closed, sleeps until it opens.
void MixerAudioDevice::closeWhenQuiet() {
  const auto look = std::min<std::chrono::milliseconds>(std::chrono::seconds(1), quietFor_);
  std::unique_lock lock(mutex_);
  while (!quitting_) {
    if (!open_) {
      wake_.wait(lock);
      continue;
    }
    wake_.wait_for(lock, look);
    if (quitting_ || !open_) continue;
    if (mix.Playing(-1) > 0 || mix.PlayingMusic()) {
      played();
      continue;
    }
    if (std::chrono::steady_clock::now() - lastSound_ >= quietFor_) closeDevice();
  }
}

// Clips are loaded in the open device's format, so they go with it; a clip that failed
// stays known as failed, so its warning is not given again.
void MixerAudioDevice::closeDevice() {
  if (!open_) return;
  mix.HaltMusic();
  for (auto it = streams_.begin(); it != streams_.end();)
    if (it->second) {
      mix.FreeMusic(it->second);
      it = streams_.erase(it);
    } else {
      ++it;
    }
  mix.HaltChannel(-1);
  for (auto it = chunks_.begin(); it != chunks_.end();)
    if (it->second) {
      mix.FreeChunk(it->second);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  mix.CloseAudio();
  quitAudio();
  trackChannels_.clear();  // nothing was playing on them
  streamTrack_ = 0;
  open_ = false;
  tried_ = false;  // the next sound opens it again
}

Mix_Chunk* MixerAudioDevice::chunk(const SoundRef& clip) {
  if (clip.file.empty() || !ensureOpen()) return nullptr;
  const std::string key = clip.file.string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = mix.LoadWAV_RW(SDL_RWFromFile(key.c_str(), "rb"), 1);
  if (!c) Log::warning("cannot read the sound \"" + key + "\": " + SDL_GetError() + "; it stays silent");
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
  Mix_Music* m = mix.LoadMUS(key.c_str());
  if (!m) Log::warning("cannot read the sound \"" + key + "\": " + SDL_GetError() + "; it stays silent");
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
    mix.VolumeMusic(mixVolume(w.volume));
    if (mix.PlayMusic(m, -1) != 0) return;
    played();
    streamTrack_ = track;
    if (w.paused) {
      mix.PauseMusic();
      pausedTracks_.insert(track);
    }
    return;
  }
  Mix_Chunk* c = chunk(w.clip);
  if (!c) return;
  const int channel = mix.PlayChannelTimed(-1, c, w.loop ? -1 : 0, -1);
  if (channel < 0) return;
  played();
  mix.Volume(channel, mixVolume(w.volume));
  trackChannels_[track] = channel;
  if (w.paused) {
    mix.Pause(channel);
    pausedTracks_.insert(track);
  }
}

void MixerAudioDevice::playOnce(const SoundRef& clip, float volume) {
  std::lock_guard lock(mutex_);
  if (!started_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  const int channel = mix.PlayChannelTimed(-1, c, 0, -1);
  if (channel >= 0) mix.Volume(channel, mixVolume(volume));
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
    mix.HaltMusic();
    streamTrack_ = 0;
    pausedTracks_.erase(track);
    return;
  }
  auto it = trackChannels_.find(track);
  if (it == trackChannels_.end()) return;
  mix.HaltChannel(it->second);
  trackChannels_.erase(it);
  pausedTracks_.erase(track);
}

void MixerAudioDevice::pauseTrack(int track, bool paused) {
  std::lock_guard lock(mutex_);
  if (auto w = waiting_.find(track); w != waiting_.end()) w->second.paused = paused;
  if (track == streamTrack_) {
    if (paused) {
      mix.PauseMusic();
      pausedTracks_.insert(track);
    } else {
      mix.ResumeMusic();
      pausedTracks_.erase(track);
    }
    return;
  }
  auto it = trackChannels_.find(track);
  if (it == trackChannels_.end()) return;
  if (paused) {
    mix.Pause(it->second);
    pausedTracks_.insert(track);
  } else {
    mix.Resume(it->second);
    pausedTracks_.erase(track);
  }
}

void MixerAudioDevice::setTrackVolume(int track, float volume) {
  std::lock_guard lock(mutex_);
  if (auto w = waiting_.find(track); w != waiting_.end()) w->second.volume = volume;
  if (track == streamTrack_) mix.VolumeMusic(mixVolume(volume));
  auto it = trackChannels_.find(track);
  if (it != trackChannels_.end()) mix.Volume(it->second, mixVolume(volume));
}

bool MixerAudioDevice::isTrackPlaying(int track) const {
  std::lock_guard lock(mutex_);
  if (auto w = waiting_.find(track); w != waiting_.end()) return !w->second.paused;
  if (track == streamTrack_) return mix.PlayingMusic() && !mix.PausedMusic();
  auto it = trackChannels_.find(track);
  return it != trackChannels_.end() && mix.Playing(it->second) && !mix.Paused(it->second);
}

void MixerAudioDevice::pauseAll(bool paused) {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  if (paused) {
    mix.Pause(-1);
    mix.PauseMusic();
    return;
  }
  mix.Resume(-1);
  if (streamTrack_ != 0 && !pausedTracks_.count(streamTrack_)) mix.ResumeMusic();
  for (int track : pausedTracks_)
    if (auto it = trackChannels_.find(track); it != trackChannels_.end()) mix.Pause(it->second);
}

}  // namespace mg::app
