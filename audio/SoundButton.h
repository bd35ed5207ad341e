/*
 * Declares a component whose widgets and sprites are set from outside and whose event subscription
 * lasts from onEnable to onDisable.
 */
#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Label;
class Picture;
class PushButton;

// The settings button of the sound switch: shows the switch and flips it when tapped.
class SoundButton : public Component {
 public:
  // May stay null: no tap listener is attached then, but the state is still shown.
  PushButton* btnSound = nullptr;
  Picture* btnSoundImage = nullptr;
  PictureRef soundOnSprite;
  PictureRef soundOffSprite;
  Label* txtOnText = nullptr;
  Label* txtOffText = nullptr;

  SoundButton() = default;
  SoundButton(const SoundButton& other);

  void initSoundStatus();
  void OnSoundStatusChanged(bool isSoundEnabled);

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  std::string_view className() const override { return "SoundButton"; }
  // The copy still points at the original's widgets until remap runs.
  std::unique_ptr<Component> clone() const override { return std::make_unique<SoundButton>(*this); }
  void remap(const CloneMap& map) override;

 private:
  EventLink statusLink_;
};

}  // namespace mg
