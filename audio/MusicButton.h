/*
 * Declares a cloneable component that keeps a button's look in step with the music switch.
 */
#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Label;
class Picture;
class PushButton;

// The settings button of the music switch: shows the switch and flips it when tapped.
class MusicButton : public Component {
 public:
  // The widgets are referenced, not owned, and may be null; remap redirects them in a clone.
  PushButton* btnMusic = nullptr;
  Picture* btnMusicImage = nullptr;
  PictureRef musicOnSprite;
  PictureRef musicOffSprite;
  Label* txtOnText = nullptr;
  Label* txtOffText = nullptr;

  MusicButton() = default;
  // Written out because the event link must not be carried over to the copy.
  MusicButton(const MusicButton& other);

  void initMusicStatus();
  void OnMusicStatusChanged(bool isMusicEnabled);

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  std::string_view className() const override { return "MusicButton"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<MusicButton>(*this); }
  void remap(const CloneMap& map) override;

 private:
  // Set by onEnable and reset by onDisable; its callback holds this.
  EventLink statusLink_;
};

}  // namespace mg
