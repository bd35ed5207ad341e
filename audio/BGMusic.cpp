/*
 * Starts, stops, pauses and resumes one looping decision: whether the background track should
 * sound now. The music switch acts through an event, while pausing is asked for directly and
 * remembered in paused_.
 */
#include "audio/BGMusic.h"

#include "audio/ProfileManager.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/SoundPlayer.h"

namespace mg {

void BGMusic::InitBgMusic() {
  // Reads the stored value, not the profile's flag, so the result does not depend on
  // initProfileStatus having run. The key is inverted: 0 or absent means on.
  if (runtime().store().getInt(ProfileManager::kMusicKey, 0) != 0 || !bgAudio) return;
  bgAudio->play();
  paused_ = false;
}

void BGMusic::onEnable() {
  musicLink_ = EventLink(ProfileManager::OnMusicStatusChangedEvent, [this](bool on) { OnMusicStatusChanged(on); });
}

void BGMusic::onDisable() { musicLink_.reset(); }

// On: from the beginning; off: stopped, so a later resume starts over too.
void BGMusic::OnMusicStatusChanged(bool status) {
  if (!bgAudio) return;
  if (status)
    bgAudio->play();
  else
    bgAudio->stop();
  paused_ = false;
}

void BGMusic::PauseBgMusic() {
  // Pausing a silent track leaves paused_ alone, so a second pause does no harm.
  if (!bgAudio || !bgAudio->isPlaying()) return;
  bgAudio->pause();
  paused_ = true;
}

void BGMusic::ResumeBgMusic() {
  // Music switched off during a pause stays off.
  if (!bgAudio || bgAudio->isPlaying() || !ProfileManager::Instance().isMusicEnabled) return;
  if (paused_) bgAudio->resume();
  if (!bgAudio->isPlaying()) bgAudio->play();  // never paused, or stopped since
  paused_ = false;
}

const MethodTable& BGMusic::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("InitBgMusic", &BGMusic::InitBgMusic)
                                   .call("PauseBgMusic", &BGMusic::PauseBgMusic)
                                   .call("ResumeBgMusic", &BGMusic::ResumeBgMusic);
  return t;
}

}  // namespace mg
