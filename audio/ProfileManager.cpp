/*
 * Loads four on/off switches from the key-value store, flips them on request and announces changes
 * through events. Each toggle updates the flag, then the store, then raises the event, so a
 * listener already finds the new state in both.
 */
#include "audio/ProfileManager.h"

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"

namespace mg {

namespace {

// Flips one switch; the key stores the old state inverted: 1 when it was on (now off).
void toggle(KeyValueStore& store, bool& flag, const char* key, Event<bool>& event) {
  // For a switch that is on, the flag becomes false, 1 is stored and the event carries false; the
  // next toggle stores 0 and carries true.
  const bool wasOn = flag;
  flag = !wasOn;
  store.setInt(key, wasOn ? 1 : 0);
  event.raise(flag);
}

}  // namespace

void ProfileManager::initProfileStatus() {
  // All four flags are loaded before the first event, so a listener that looks at another switch
  // sees its stored value. With an empty store each one reads 0, comes up on, and nothing is
  // raised.
  KeyValueStore& store = runtime().store();
  isSoundEnabled = store.getInt(kSoundKey, 0) == 0;
  isMusicEnabled = store.getInt(kMusicKey, 0) == 0;
  isNotificationEnabled = store.getInt(kNotificationKey, 0) == 0;
  isVibrationEnabled = store.getInt(kVibrationKey, 0) == 0;
  // Only switches that are off are announced: on is what everyone assumes.
  if (!isSoundEnabled) OnSoundStatusChangedEvent.raise(false);
  if (!isMusicEnabled) OnMusicStatusChangedEvent.raise(false);
  if (!isNotificationEnabled) OnNotificationStatusChangedEvent.raise(false);
  if (!isVibrationEnabled) OnVibrationStatusChangedEvent.raise(false);
}

void ProfileManager::ToggleSoundStatus() {
  toggle(runtime().store(), isSoundEnabled, kSoundKey, OnSoundStatusChangedEvent);
}

void ProfileManager::ToggleMusicStatus() {
  toggle(runtime().store(), isMusicEnabled, kMusicKey, OnMusicStatusChangedEvent);
}

void ProfileManager::ToggleNotificationStatus() {
  toggle(runtime().store(), isNotificationEnabled, kNotificationKey, OnNotificationStatusChangedEvent);
}

void ProfileManager::ToggleVibrationStatus() {
  toggle(runtime().store(), isVibrationEnabled, kVibrationKey, OnVibrationStatusChangedEvent);
}

const MethodTable& ProfileManager::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("initProfileStatus", &ProfileManager::initProfileStatus)
                                   .call("ToggleSoundStatus", &ProfileManager::ToggleSoundStatus)
                                   .call("ToggleMusicStatus", &ProfileManager::ToggleMusicStatus)
                                   .call("ToggleNotificationStatus", &ProfileManager::ToggleNotificationStatus)
                                   .call("ToggleVibrationStatus", &ProfileManager::ToggleVibrationStatus);
  return t;
}

}  // namespace mg
