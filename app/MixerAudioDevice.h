#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace mg::app {

// Sound through SDL_mixer: one-shots on free channels, each track on a channel of its
// own. Clips are decoded once, on first use, except a long looping track (the music),
// which is streamed from its file as it plays, so its decoded samples never sit in
// memory. A device left silent for a few seconds is closed, so an idle game with the
// music off costs no processor time in the sound system's thread; the next sound opens it
// again. When no device can be opened the game plays silently and says so once in the
// log.
class MixerAudioDevice final : public AudioDevice {
 public:
  // The device closes after `quietFor` without a sound.
  explicit MixerAudioDevice(std::chrono::milliseconds quietFor = std::chrono::seconds(3));
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  bool isOpen() const;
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
  Mix_Music* stream(const SoundRef& clip);
  bool ensureOpen();
  bool streams(const SoundRef& clip, bool loop) const;
  void played();  // a sound started: the device stays open a while
  void closeWhenQuiet();
  void closeDevice();
  void quitAudio();

  // Every mixer call is made holding this: the closing thread shares the device.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::thread closer_;
  bool quitting_ = false;
  bool initialised_ = false;  // SDL's audio system, while the device is open
  std::chrono::steady_clock::time_point lastSound_;
  std::chrono::milliseconds quietFor_;

  bool open_ = false;
  bool tried_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr for a clip that failed
  std::map<int, int> trackChannels_;          // track id -> channel
  std::map<std::string, Mix_Music*> streams_;  // nullptr for a file that failed
  int streamTrack_ = 0;                        // the track on the music stream, or 0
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
