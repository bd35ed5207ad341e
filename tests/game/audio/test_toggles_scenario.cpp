#include "audio/AudioController.h"
#include "audio/ProfileManager.h"
#include "shell/UIExtentions.h"
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

class PreferenceToggles : public GameFixture {
 protected:
  void SetUp() override {
    store.setInt("SelectLanguage", 1);
    store.setInt("DailyBonusFirstOpen", 1);
  }
  SceneObject& settings() { return *windows.settingScreen; }
  // Which state label of a toggle is shown: "on", "off" or something broken.
  std::string shown(const char* button) {
    SceneObject& b = *settings().find(button);
    const bool on = b.find("txtOnText")->activeSelf(), off = b.find("txtOffText")->activeSelf();
    return on && !off ? "on" : off && !on ? "off" : "both or neither";
  }
};

TEST_F(PreferenceToggles, TapsFlipTheirSwitchOncePerGateAndShowIt) {
  start();
  UIExtentions::Activate(&settings());
  frames(2);
  const std::pair<const char*, const char*> toggles[] = {
      {"btnSound", "isSoundEnabled"}, {"btnMusic", "isMusicEnabled"}, {"btnNotification", "isNotificationEnabled"},
      {"btnVibration", "isVibrationEnabled"}};
  for (const auto& [button, key] : toggles) {
    SCOPED_TRACE(button);
    EXPECT_EQ(shown(button), "on");
    ASSERT_TRUE(tapObject(button, &settings()));
    ASSERT_TRUE(tapObject(button, &settings()));  // within 0.25 s: dropped
    EXPECT_EQ(store.getInt(key, -1), 1);
    EXPECT_EQ(shown(button), "off");
    step(0.25);
    ASSERT_TRUE(tapObject(button, &settings()));
    EXPECT_EQ(store.getInt(key, -1), 0);
    EXPECT_EQ(shown(button), "on");
    step(0.25);
  }
}

// A toggle misses changes while its window is off and catches up when it opens.
TEST_F(PreferenceToggles, AClosedSettingsWindowCatchesUpWhenOpened) {
  start();
  ProfileManager::Instance().ToggleMusicStatus();
  UIExtentions::Activate(&settings());
  frames(1);
  EXPECT_EQ(shown("btnMusic"), "off");
  EXPECT_EQ(shown("btnSound"), "on");
}

// A wrong answer and a win buzz the device while the vibration switch is on, whatever the
// sound switch says; the switch itself buzzes once as it turns on.
TEST_F(PreferenceToggles, WrongAnswersAndWinsBuzzWhileTheVibrationSwitchIsOn) {
  start();
  AudioController& sounds = AudioController::Instance();
  ProfileManager::Instance().ToggleSoundStatus();  // sound off: the buzz does not depend on it
  sounds.PlayWrongAnswerSound();
  sounds.PlayLevelCompleteSound();
  sounds.PlayButtonClickSound();  // no buzz for an ordinary tap
  EXPECT_EQ(platform.vibrations, (std::vector<int>{AudioController::kWrongBuzzMs, AudioController::kWinBuzzMs}));

  UIExtentions::Activate(&settings());
  frames(2);
  platform.vibrations.clear();
  ASSERT_TRUE(tapObject("btnVibration", &settings()));  // off
  sounds.PlayWrongAnswerSound();
  sounds.PlayLevelUpSound();
  EXPECT_TRUE(platform.vibrations.empty());
  step(0.25);
  ASSERT_TRUE(tapObject("btnVibration", &settings()));  // on again, with a buzz to show it
  EXPECT_EQ(platform.vibrations, (std::vector<int>{AudioController::kWrongBuzzMs}));
}

}  // namespace
}  // namespace mg
