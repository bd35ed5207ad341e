#pragma once
#include "engine/Event.h"
#include "engine/Singleton.h"

namespace mg {

// The sound, music, notification and vibration switches. Stored inverted: 0 (or no key) is on,
// any other value is off.
class ProfileManager : public Singleton<ProfileManager> {
 public:
  static inline Event<bool> OnSoundStatusChangedEvent;
  static inline Event<bool> OnMusicStatusChangedEvent;
  static inline Event<bool> OnNotificationStatusChangedEvent;
  static inline Event<bool> OnVibrationStatusChangedEvent;

  bool isSoundEnabled = true;
  bool isMusicEnabled = true;
  bool isNotificationEnabled = true;
  bool isVibrationEnabled = true;

  static constexpr const char* kSoundKey = "isSoundEnabled";
  static constexpr const char* kMusicKey = "isMusicEnabled";
  static constexpr const char* kNotificationKey = "isNotificationEnabled";
  static constexpr const char* kVibrationKey = "isVibrationEnabled";

  // Loads the switches and announces the ones that are off.
  void initProfileStatus();
  void ToggleSoundStatus();
  void ToggleMusicStatus();
  void ToggleNotificationStatus();
  void ToggleVibrationStatus();

  void onEnable() override { initProfileStatus(); }
  const MethodTable& methods() const override;
  std::string_view className() const override { return "ProfileManager"; }
};

}  // namespace mg
