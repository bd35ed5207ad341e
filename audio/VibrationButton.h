/*
 * Declares a component that points to its button, picture and labels without owning them, and owns
 * only its event subscription.
 */
#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Label;
class Picture;
class PushButton;

// The settings button of the vibration switch: shows the switch and flips it when tapped.
class VibrationButton : public Component {
 public:
  // May be null: onStart then attaches no listener.
  PushButton* btnVibration = nullptr;
  Picture* btnVibrationImage = nullptr;
  PictureRef vibrationOnSprite;
  PictureRef vibrationOffSprite;
  Label* txtOnText = nullptr;
  Label* txtOffText = nullptr;

  VibrationButton() = default;
  VibrationButton(const VibrationButton& other);

  void initVibrationStatus();
  void OnVibrationStatusChanged(bool isVibrationEnabled);

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  std::string_view className() const override { return "VibrationButton"; }
  // Goes through the copy constructor, so the clone points at the source's widgets until remap
  // runs.
  std::unique_ptr<Component> clone() const override { return std::make_unique<VibrationButton>(*this); }
  void remap(const CloneMap& map) override;

 private:
  // Not copied, so a clone starts unsubscribed.
  EventLink statusLink_;
};

}  // namespace mg
