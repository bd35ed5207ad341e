/*
 * Checks how the four preference switches are loaded, toggled, stored and announced. A table of
 * member pointers lets one loop drive each switch through the same steps. Stored integers are the
 * inverse of the flags, so tests write the store before start() and compare both sides afterwards.
 * The last test skips the fixture and builds two runtimes in turn over one store.
 */
#include <vector>

#include "tests/game/audio/AudioScene.h"

namespace mg {
namespace {

using Preferences = AudioScene;

struct Switch {
  const char* key;
  bool ProfileManager::*flag;
  // Calls need parentheses, as in (p.*s.toggle)(), because a call binds tighter than .* does.
  void (ProfileManager::*toggle)();
  Event<bool>* event;
};
const Switch kSwitches[] = {
    {"isSoundEnabled", &ProfileManager::isSoundEnabled, &ProfileManager::ToggleSoundStatus,
     &ProfileManager::OnSoundStatusChangedEvent},
    {"isMusicEnabled", &ProfileManager::isMusicEnabled, &ProfileManager::ToggleMusicStatus,
     &ProfileManager::OnMusicStatusChangedEvent},
    {"isNotificationEnabled", &ProfileManager::isNotificationEnabled, &ProfileManager::ToggleNotificationStatus,
     &ProfileManager::OnNotificationStatusChangedEvent},
    {"isVibrationEnabled", &ProfileManager::isVibrationEnabled, &ProfileManager::ToggleVibrationStatus,
     &ProfileManager::OnVibrationStatusChangedEvent},
};

// Everything heard on the three events, in order: "S0" = sound event with false.
class Heard {
 public:
  Heard()
      : sound_(ProfileManager::OnSoundStatusChangedEvent, [this](bool v) { log.push_back(v ? "S1" : "S0"); }),
        music_(ProfileManager::OnMusicStatusChangedEvent, [this](bool v) { log.push_back(v ? "M1" : "M0"); }),
        notif_(ProfileManager::OnNotificationStatusChangedEvent, [this](bool v) { log.push_back(v ? "N1" : "N0"); }) {}
  // Declared before the links, whose callbacks append to it, so it is built before them and
  // destroyed after them.
  std::vector<std::string> log;

 private:
  EventLink sound_, music_, notif_;
};

TEST_F(Preferences, NewPlayerHasEverythingOnAndNothingAnnouncedOrStored) {
  // Must exist before start(), or announcements made while the scene loads would be missed.
  Heard heard;
  start();
  ProfileManager& p = ProfileManager::Instance();
  for (const auto& s : kSwitches) {
    EXPECT_TRUE(p.*s.flag) << s.key;
    EXPECT_FALSE(store.hasKey(s.key)) << s.key;
  }
  EXPECT_TRUE(heard.log.empty());
}

// Stored 0 = on; any other value = off, announced with false at the enable, in order.
TEST_F(Preferences, StoredValuesAreInvertedAndOffSwitchesAnnouncedAtEnable) {
  store.setInt("isSoundEnabled", 1);
  store.setInt("isMusicEnabled", 0);
  // Neither 0 nor 1, to show that any non-zero value reads as off.
  store.setInt("isNotificationEnabled", 5);
  Heard heard;
  start();
  ProfileManager& p = ProfileManager::Instance();
  EXPECT_FALSE(p.isSoundEnabled);
  EXPECT_TRUE(p.isMusicEnabled);
  EXPECT_FALSE(p.isNotificationEnabled);
  EXPECT_EQ(heard.log, (std::vector<std::string>{"S0", "N0"}));
  p.ToggleNotificationStatus();  // the hand-written 5 reads as off; the toggle turns it on
  EXPECT_TRUE(p.isNotificationEnabled);
  EXPECT_EQ(store.getInt("isNotificationEnabled", -1), 0);
}

TEST_F(Preferences, EachToggleFlipsStoresInvertedAndAnnounces) {
  start();
  ProfileManager& p = ProfileManager::Instance();
  for (const auto& s : kSwitches) {
    SCOPED_TRACE(s.key);
    std::vector<bool> heard;
    // Lives for one pass of the loop, so each switch is checked against its own empty list.
    EventLink link(*s.event, [&](bool v) { heard.push_back(v); });
    (p.*s.toggle)();
    EXPECT_FALSE(p.*s.flag);
    // The default of -1 matches neither stored state, so a missing key fails the check.
    EXPECT_EQ(store.getInt(s.key, -1), 1);
    (p.*s.toggle)();
    EXPECT_TRUE(p.*s.flag);
    EXPECT_EQ(store.getInt(s.key, -1), 0);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  }
}

TEST(PreferencesRestart, ASwitchTurnedOffIsOffAfterARestart) {
  MemoryStore store;
  NullAudioDevice audio;
  // Each call is one run of the game: the runtime dies on return, while the store outlives it and
  // carries the setting over.
  auto launch = [&](auto&& during) {
    Runtime rt;
    rt.setStore(&store);
    rt.setAudio(&audio);
    auto& p = rt.createObject("ProfileManager").add<ProfileManager>();
    rt.load();
    during(p);
  };
  launch([](ProfileManager& p) { p.ToggleSoundStatus(); });
  EXPECT_EQ(store.getInt("isSoundEnabled", -1), 1);
  // Created after the first launch, so the toggle's own "S0" is not logged and the single entry
  // comes from the second load.
  Heard heard;
  launch([](ProfileManager& p) { EXPECT_FALSE(p.isSoundEnabled); });
  EXPECT_EQ(heard.log, std::vector<std::string>{"S0"});
}

}  // namespace
}  // namespace mg
