/*
 * Declares a cloneable component that keeps a button's look in step with the notification switch.
 */
#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Label;
class Picture;
class PushButton;

// The settings button of the notification switch: shows the switch and flips it when tapped.
class NotificationButton : public Component {
 public:
  // Referenced, not owned; null until set from outside, and onStart does nothing without a button.
  PushButton* btnNotification = nullptr;
  Picture* btnNotificationImage = nullptr;
  PictureRef notificationOnSprite;
  PictureRef notificationOffSprite;
  Label* txtOnText = nullptr;
  Label* txtOffText = nullptr;

  NotificationButton() = default;
  // Copies the references and sprites but not the subscription, which is tied to one instance.
  NotificationButton(const NotificationButton& other);

  void initNotificationStatus();
  void OnNotificationStatusChanged(bool isNotificationEnabled);

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  std::string_view className() const override { return "NotificationButton"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<NotificationButton>(*this); }
  void remap(const CloneMap& map) override;

 private:
  // Lives from onEnable to onDisable, as its callback uses this.
  EventLink statusLink_;
};

}  // namespace mg
