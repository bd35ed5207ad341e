/*
 * Keeps a toggle button in step with the vibration setting in ProfileManager. onStart attaches the
 * tap, which writes the setting; onEnable and the status event both lead to
 * OnVibrationStatusChanged, which redraws the picture and labels. The subscription lasts from
 * onEnable to onDisable, while the tap listener is not removed there.
 */
#include "audio/VibrationButton.h"

#include "audio/AudioController.h"
#include "audio/ProfileManager.h"
#include "audio/SwitchView.h"
#include "engine/Platform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "shell/InputManager.h"

namespace mg {

VibrationButton::VibrationButton(const VibrationButton& other)
    : Component(other),
      btnVibration(other.btnVibration),
      btnVibrationImage(other.btnVibrationImage),
      vibrationOnSprite(other.vibrationOnSprite),
      vibrationOffSprite(other.vibrationOffSprite),
      txtOnText(other.txtOnText),
      txtOffText(other.txtOffText) {}

// Attached once; the switch clicks as it flips (silent when that turned the sound off).
void VibrationButton::onStart() {
  if (!btnVibration) return;
  btnVibration->addListener([] {
    // A refused tap leaves before the toggle, so it neither flips, clicks nor buzzes.
    if (!InputManager::Instance().canInput(0.25f, true)) return;
    ProfileManager::Instance().ToggleVibrationStatus();
    AudioController::Instance().PlayButtonClickSound();
    // Turned on, the switch shows what it does.
    if (ProfileManager::Instance().isVibrationEnabled) Platform::current().vibrate(AudioController::kWrongBuzzMs);
  });
}

void VibrationButton::onEnable() {
  statusLink_ = EventLink(ProfileManager::OnVibrationStatusChangedEvent, [this](bool on) { OnVibrationStatusChanged(on); });
  initVibrationStatus();
}

void VibrationButton::onDisable() { statusLink_.reset(); }

void VibrationButton::initVibrationStatus() { OnVibrationStatusChanged(ProfileManager::Instance().isVibrationEnabled); }

void VibrationButton::OnVibrationStatusChanged(bool isVibrationEnabled) {
  showSwitchState(isVibrationEnabled, btnVibrationImage, vibrationOnSprite, vibrationOffSprite, txtOnText, txtOffText);
}

// A clone starts with the source's widget pointers, so each goes through the map. A new widget
// pointer needs a line here as well as in the copy constructor.
void VibrationButton::remap(const CloneMap& map) {
  map.fix(btnVibration);
  map.fix(btnVibrationImage);
  map.fix(txtOnText);
  map.fix(txtOffText);
}

}  // namespace mg
