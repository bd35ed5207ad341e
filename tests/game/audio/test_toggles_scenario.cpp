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
      {"btnSound", "isSoundEnabled"}, {"btnMusic", "isMusicEnabled"}, {"btnNotification", "isNotificationEnabled"}};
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

}  // namespace
}  // namespace mg
