#pragma once

namespace mg::designer {

// Sound files under "Sounds/", named after the effect they are for.
inline constexpr const char* kSoundFolder = "Sounds/";
inline constexpr const char* kMusicClip = "music";  // the background loop
inline constexpr float kMusicVolume = 0.5f;
inline constexpr float kEffectsVolume = 1.0f;

// Pictures of the three toggle buttons.
inline constexpr const char* kSoundOnSprite = "Pictures/Icons/soundOn";
inline constexpr const char* kSoundOffSprite = "Pictures/Icons/soundOff";
inline constexpr const char* kMusicOnSprite = "Pictures/Icons/musicOn";
inline constexpr const char* kMusicOffSprite = "Pictures/Icons/musicOff";
inline constexpr const char* kNotificationOnSprite = "Pictures/Icons/notificationOn";
inline constexpr const char* kNotificationOffSprite = "Pictures/Icons/notificationOff";

}  // namespace mg::designer
