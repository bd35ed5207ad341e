/*
 * Shows the notification switch and flips it when pressed. Control goes in a circle: the press
 * toggles the value in ProfileManager, that raises the event, and the handler here redraws from
 * the value it carries.
 */
#include "audio/NotificationButton.h"

#include "audio/AudioController.h"
#include "audio/ProfileManager.h"
#include "audio/SwitchView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "shell/InputManager.h"

namespace mg {

// The subscription is deliberately not copied: statusLink_ starts empty and onEnable fills it with
// a callback bound to this object.
NotificationButton::NotificationButton(const NotificationButton& other)
    : Component(other),
      btnNotification(other.btnNotification),
      btnNotificationImage(other.btnNotificationImage),
      notificationOnSprite(other.notificationOnSprite),
      notificationOffSprite(other.notificationOffSprite),
      txtOnText(other.txtOnText),
      txtOffText(other.txtOffText) {}

// Attached once; the switch clicks as it flips (silent when that turned the sound off).
void NotificationButton::onStart() {
  if (!btnNotification) return;
  // Captures nothing, so the listener holds no pointer to this component.
  btnNotification->addListener([] {
    if (!InputManager::Instance().canInput(0.25f, true)) return;
    ProfileManager::Instance().ToggleNotificationStatus();
    AudioController::Instance().PlayButtonClickSound();
  });
}

void NotificationButton::onEnable() {
  statusLink_ = EventLink(ProfileManager::OnNotificationStatusChangedEvent, [this](bool on) { OnNotificationStatusChanged(on); });
  initNotificationStatus();
}

// Drops the subscription, so the callback no longer reaches this object while it is disabled.
void NotificationButton::onDisable() { statusLink_.reset(); }

// Uses the event handler itself, so the first display and later changes take the same path.
void NotificationButton::initNotificationStatus() { OnNotificationStatusChanged(ProfileManager::Instance().isNotificationEnabled); }

void NotificationButton::OnNotificationStatusChanged(bool isNotificationEnabled) {
  showSwitchState(isNotificationEnabled, btnNotificationImage, notificationOnSprite, notificationOffSprite, txtOnText, txtOffText);
}

void NotificationButton::remap(const CloneMap& map) {
  map.fix(btnNotification);
  map.fix(btnNotificationImage);
  map.fix(txtOnText);
  map.fix(txtOffText);
}

}  // namespace mg
