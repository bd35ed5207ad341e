/*
 * Builds a small scene holding the sound switches, the effect player and the background music, and
 * lets tests observe what reaches the audio device. The constructor only wires platform, store and
 * device, so a test can still write stored preferences before it calls start(). That call creates
 * the managers, gives each clip a path, loads the runtime and runs one frame. Until then the
 * effects and music pointers are null.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioController.h"
#include "audio/BGMusic.h"
#include "audio/ProfileManager.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/MemoryStore.h"
#include "engine/Runtime.h"
#include "engine/SoundPlayer.h"

namespace mg {

// Records how often a track was started, so "from the beginning" can be seen.
class CountingAudio : public NullAudioDevice {
 public:
  int trackStarts = 0;
  // Counts the request first, then lets the silent device handle it as usual.
  int startTrack(const SoundRef& clip, float volume, bool loop) override {
    ++trackStarts;
    return NullAudioDevice::startTrack(clip, volume, loop);
  }
};

// The three audio managers on a scene of their own, with named clips.
class AudioScene : public ::testing::Test {
 protected:
  AudioScene() {
    Platform::setCurrent(&platform);
    runtime.setStore(&store);
    runtime.setAudio(&audio);
  }
  // Runs before the members are destroyed, so the global pointer never refers to a dead platform.
  ~AudioScene() override { Platform::setCurrent(nullptr); }

  void start() {
    runtime.createObject("ProfileManager").add<ProfileManager>();
    SceneObject& fx = runtime.createObject("AudioController");
    effects = &fx.add<AudioController>();
    effects->source = &fx.add<SoundPlayer>();
    // Runs parallel to the names below: clips[i] gets names[i], so btnPress becomes
    // "Sounds/btnPress". A new clip needs an entry in both lists and a higher loop bound.
    SoundRef* clips[] = {&effects->btnPress,         &effects->levelupSound,       &effects->wrongSound,
                         &effects->inputSound,       &effects->inputRevertSound,   &effects->levelCompleteSound,
                         &effects->coinRewardSound,  &effects->revealLetterSound,  &effects->removeLetterSound};
    const char* names[] = {"btnPress",         "levelupSound",    "wrongSound",
                           "inputSound",       "inputRevertSound", "levelCompleteSound",
                           "coinRewardSound",  "revealLetterSound", "removeLetterSound"};
    for (int i = 0; i < 9; ++i) clips[i]->path = std::string("Sounds/") + names[i];
    SceneObject& bg = runtime.createObject("BGMusic");
    music = &bg.add<BGMusic>();
    music->bgAudio = &bg.add<SoundPlayer>();
    music->bgAudio->clip.path = "Sounds/bgAudio";
    music->bgAudio->loop = true;
    runtime.load();
    runtime.step(1.0 / 60);
  }
  bool musicPlaying() const { return music->bgAudio->isPlaying(); }

  MemoryStore store;
  FakePlatform platform;
  CountingAudio audio;
  // Declared after the store, platform and device it uses, and therefore destroyed before them.
  Runtime runtime;
  AudioController* effects = nullptr;
  BGMusic* music = nullptr;
};

}  // namespace mg
