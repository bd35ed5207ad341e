// The desktop's sound device on SDL's dummy output: the music streamed from its file and
// driven as a track, and a device that falls silent closed and opened again by the next
// sound.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/MixerAudioDevice.h"
#include "engine/Log.h"

namespace mg::app {
namespace {

SoundRef sound(const char* name) {
  SoundRef s;
  s.path = name;
  s.file = std::filesystem::path(MINDGRID_SOURCE_ASSETS) / "Sounds" / (std::string(name) + ".wav");
  return s;
}

// Waits (up to a generous deadline) for the device to be closed.
bool closesWithin(const MixerAudioDevice& audio, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (audio.isOpen() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return !audio.isOpen();
}

TEST(MixerAudio, TheMusicStreamsAsATrackAndASilentDeviceClosesUntilTheNextSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::setQuiet(true);
  ASSERT_GT(std::filesystem::file_size(sound("music").file), 256u * 1024) << "the music is the clip that streams";
  MixerAudioDevice audio(std::chrono::milliseconds(150));
  const int music = audio.startTrack(sound("music"), 0.5f, true);
  EXPECT_FALSE(audio.isOpen()) << "tracks wait for the first frame";
  audio.start();
  ASSERT_TRUE(audio.isOpen());
  EXPECT_TRUE(audio.isTrackPlaying(music));

  // A paused track still holds the device: resuming it must find it where it was.
  audio.pauseTrack(music, true);
  EXPECT_FALSE(audio.isTrackPlaying(music));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(audio.isOpen());
  audio.pauseTrack(music, false);
  EXPECT_TRUE(audio.isTrackPlaying(music));
  audio.pauseAll(true);
  EXPECT_FALSE(audio.isTrackPlaying(music));
  audio.pauseAll(false);
  EXPECT_TRUE(audio.isTrackPlaying(music));

  // A short loop plays on a channel beside the stream.
  const int wrong = audio.startTrack(sound("wrongSound"), 1, true);
  EXPECT_TRUE(audio.isTrackPlaying(wrong));
  audio.stopTrack(wrong);
  audio.stopTrack(music);
  EXPECT_FALSE(audio.isTrackPlaying(music));
  EXPECT_FALSE(audio.isTrackPlaying(wrong));

  EXPECT_TRUE(closesWithin(audio, std::chrono::seconds(10)));
  // The next sound opens it again, and the music streams again after the close.
  audio.playOnce(sound("btnPress"), 1);
  EXPECT_TRUE(audio.isOpen());
  const int again = audio.startTrack(sound("music"), 0.5f, true);
  EXPECT_TRUE(audio.isTrackPlaying(again));
  audio.stopTrack(again);
  EXPECT_TRUE(closesWithin(audio, std::chrono::seconds(10)));
}

}  // namespace
}  // namespace mg::app
