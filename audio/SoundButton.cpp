/*
 * Shows the sound setting on a toggle button and flips it on a tap. The tap handler touches
 * neither picture nor labels: it changes ProfileManager, and OnSoundStatusChanged redraws them
 * when the status event arrives or the component is enabled.
 */
#include "audio/SoundButton.h"

#include "audio/AudioController.h"
#include "audio/ProfileManager.h"
#include "audio/SwitchView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "shell/InputManager.h"

namespace mg {

// statusLink_ is not copied: its handler captures the source's this, so the copy subscribes for
// itself in onEnable.
SoundButton::SoundButton(const SoundButton& other)
    : Component(other),
      btnSound(other.btnSound),
      btnSoundImage(other.btnSoundImage),
      soundOnSprite(other.soundOnSprite),
      soundOffSprite(other.soundOffSprite),
      txtOnText(other.txtOnText),
      txtOffText(other.txtOffText) {}

// Attached once; the switch clicks as it flips (silent when that turned the sound off).
void SoundButton::onStart() {
  if (!btnSound) return;
  btnSound->addListener([] {
    if (!InputManager::Instance().canInput(0.25f, true)) return;
    ProfileManager::Instance().ToggleSoundStatus();
    AudioController::Instance().PlayButtonClickSound();
  });
}

void SoundButton::onEnable() {
  statusLink_ = EventLink(ProfileManager::OnSoundStatusChangedEvent, [this](bool on) { OnSoundStatusChanged(on); });
  // The event tells of later changes only, so a change made while disabled is picked up here.
  initSoundStatus();
}

void SoundButton::onDisable() { statusLink_.reset(); }

void SoundButton::initSoundStatus() { OnSoundStatusChanged(ProfileManager::Instance().isSoundEnabled); }

void SoundButton::OnSoundStatusChanged(bool isSoundEnabled) {
  showSwitchState(isSoundEnabled, btnSoundImage, soundOnSprite, soundOffSprite, txtOnText, txtOffText);
}

void SoundButton::remap(const CloneMap& map) {
  map.fix(btnSound);
  map.fix(btnSoundImage);
  map.fix(txtOnText);
  map.fix(txtOffText);
}

}  // namespace mg
