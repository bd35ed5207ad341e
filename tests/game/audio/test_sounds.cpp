#include "tests/game/audio/AudioScene.h"

namespace mg {
namespace {

using SoundEffects = AudioScene;

const std::pair<void (*)(AudioController&), const char*> kEffects[] = {
    {[](AudioController& a) { a.PlayButtonClickSound(); }, "Sounds/btnPress"},
    {[](AudioController& a) { a.PlayLevelUpSound(); }, "Sounds/levelupSound"},
    {[](AudioController& a) { a.PlayWrongAnswerSound(); }, "Sounds/wrongSound"},
    {[](AudioController& a) { a.PlayInputSound(); }, "Sounds/inputSound"},
    {[](AudioController& a) { a.PlayInputRevertSound(); }, "Sounds/inputRevertSound"},
    {[](AudioController& a) { a.PlayLevelCompleteSound(); }, "Sounds/levelCompleteSound"},
    {[](AudioController& a) { a.PlayCoinRewardSound(); }, "Sounds/coinRewardSound"},
    {[](AudioController& a) { a.PlayReveaLetterSound(); }, "Sounds/revealLetterSound"},
    {[](AudioController& a) { a.PlayRemoveLetterSound(); }, "Sounds/removeLetterSound"},
};

// Silent while sound is off; audible again on the next call after it is switched on,
// each effect as its own one-shot at full volume, overlapping the ones before.
TEST_F(SoundEffects, EffectsFollowTheSoundSwitchAtEveryCall) {
  start();
  ProfileManager::Instance().ToggleSoundStatus();
  for (const auto& effect : kEffects) effect.first(*effects);
  EXPECT_TRUE(audio.oneShots.empty());

  ProfileManager::Instance().ToggleSoundStatus();
  for (const auto& effect : kEffects) effect.first(*effects);
  ASSERT_EQ(audio.oneShots.size(), std::size(kEffects));
  for (size_t i = 0; i < std::size(kEffects); ++i) {
    EXPECT_EQ(audio.oneShots[i].clip, kEffects[i].second);
    EXPECT_FLOAT_EQ(audio.oneShots[i].volume, 1.0f);
  }
  EXPECT_TRUE(effects->source->clip.path.empty());  // one-shots leave the source's own clip alone
}

TEST_F(SoundEffects, AMissingClipIsSilent) {
  start();
  effects->wrongSound = {};
  effects->PlayWrongAnswerSound();
  effects->PlayInputSound();
  ASSERT_EQ(audio.oneShots.size(), 1u);
  EXPECT_EQ(audio.oneShots[0].clip, "Sounds/inputSound");
}

using Music = AudioScene;

TEST_F(Music, StartsWithTheSwitchOnAndStopsAndRestartsWithIt) {
  start();
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(audio.trackStarts, 1);
  ProfileManager::Instance().ToggleMusicStatus();
  EXPECT_FALSE(musicPlaying());
  ProfileManager::Instance().ToggleMusicStatus();
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(audio.trackStarts, 2);  // from its beginning
}

TEST_F(Music, OffAtStartNeverStarts) {
  store.setInt("isMusicEnabled", 1);
  start();
  runtime.step(1.0 / 60);
  EXPECT_FALSE(musicPlaying());
  EXPECT_EQ(audio.trackStarts, 0);
  music->ResumeBgMusic();
  EXPECT_EQ(audio.trackStarts, 0);
}

TEST_F(Music, PauseKeepsThePlaceAndResumeContinuesIt) {
  start();
  music->PauseBgMusic();
  EXPECT_FALSE(musicPlaying());
  music->ResumeBgMusic();
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(audio.trackStarts, 1);  // continued, not restarted
  music->ResumeBgMusic();            // already playing: nothing changes
  EXPECT_EQ(audio.trackStarts, 1);
  EXPECT_TRUE(musicPlaying());
}

// Switched off during the level-complete animation: closing the screen must not start it.
TEST_F(Music, ResumeAfterTheSwitchWentOffStaysSilent) {
  start();
  music->PauseBgMusic();
  ProfileManager::Instance().ToggleMusicStatus();
  music->ResumeBgMusic();
  EXPECT_FALSE(musicPlaying());
  ProfileManager::Instance().ToggleMusicStatus();
  EXPECT_TRUE(musicPlaying());
  music->PauseBgMusic();
  music->bgAudio->stop();  // stopped while paused: a resume starts from the beginning
  music->ResumeBgMusic();
  EXPECT_TRUE(musicPlaying());
}

}  // namespace
}  // namespace mg
