/*
 * Shows the music switch and flips it when pressed. The press only changes ProfileManager; the
 * picture and texts follow from the event it raises, so they also update when the switch is
 * changed elsewhere.
 */
#include "audio/MusicButton.h"

#include "audio/AudioController.h"
#include "audio/ProfileManager.h"
#include "audio/SwitchView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "shell/InputManager.h"

namespace mg {

// Leaves out statusLink_, whose callback captures the other object's this; the copy subscribes in
// its own onEnable.
MusicButton::MusicButton(const MusicButton& other)
    : Component(other),
      btnMusic(other.btnMusic),
      btnMusicImage(other.btnMusicImage),
      musicOnSprite(other.musicOnSprite),
      musicOffSprite(other.musicOffSprite),
      txtOnText(other.txtOnText),
      txtOffText(other.txtOffText) {}

// Attached once; the switch clicks as it flips (silent when that turned the sound off).
void MusicButton::onStart() {
  if (!btnMusic) return;
  btnMusic->addListener([] {
    // A refused press neither flips the switch nor clicks.
    if (!InputManager::Instance().canInput(0.25f, true)) return;
    ProfileManager::Instance().ToggleMusicStatus();
    AudioController::Instance().PlayButtonClickSound();
  });
}

void MusicButton::onEnable() {
  statusLink_ = EventLink(ProfileManager::OnMusicStatusChangedEvent, [this](bool on) { OnMusicStatusChanged(on); });
  // Changes made while disabled were not heard, so the current state is read again here.
  initMusicStatus();
}

void MusicButton::onDisable() { statusLink_.reset(); }

void MusicButton::initMusicStatus() { OnMusicStatusChanged(ProfileManager::Instance().isMusicEnabled); }

void MusicButton::OnMusicStatusChanged(bool isMusicEnabled) {
  showSwitchState(isMusicEnabled, btnMusicImage, musicOnSprite, musicOffSprite, txtOnText, txtOffText);
}

// Covers the component pointers, which after copying still point at the original's parts.
void MusicButton::remap(const CloneMap& map) {
  map.fix(btnMusic);
  map.fix(btnMusicImage);
  map.fix(txtOnText);
  map.fix(txtOffText);
}

}  // namespace mg
