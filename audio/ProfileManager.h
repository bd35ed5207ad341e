#pragma once
#include "engine/Event.h"
#include "engine/Singleton.h"

namespace mg {

// The sound, music and notification switches. Stored inverted: 0 (or no key) is on,
// any other value is off.
class ProfileManager : public Singleton<ProfileManager> {
 public:
  static inline Event<bool> OnSoundStatusChangedEvent;
  static inline Event<bool> OnMusicStatusChangedEvent;
  static inline Event<bool> OnNotificationStatusChangedEvent;

  bool isSoundEnabled = true;
  bool isMusicEnabled = true;
  bool isNotificationEnabled = true;

  static constexpr const char* kSoundKey = "isSoundEnabled";
  static constexpr const char* kMusicKey = "isMusicEnabled";
  static constexpr const char* kNotificationKey = "isNotificationEnabled";

  // Loads the switches and announces the ones that are off.
  void initProfileStatus();
  void ToggleSoundStatus();
  void ToggleMusicStatus();
  void ToggleNotificationStatus();

  void onEnable() override { initProfileStatus(); }
  const MethodTable& methods() const override;
  std::string_view className() const override { return "ProfileManager"; }
};

}  // namespace mg
