/*
 * Adds a click sound, and a press animation where the object has a ClipPlayer, to the button on
 * the same object.
 */
#include "audio/ButtonAnimation.h"

#include "audio/AudioController.h"
#include "engine/ClipPlayer.h"
#include "engine/SceneObject.h"

namespace mg {

void ButtonAnimation::onCreate() {
  thisButton = object().get<PushButton>();
  if (!object().get<ClipPlayer>()) doAnimate = false;
}

void ButtonAnimation::onStart() {
  // Decided once: a button that is not pressable at start never animates.
  if (doAnimate)
    if (auto* clips = object().get<ClipPlayer>()) clips->setEnabled(thisButton && thisButton->interactable);
  // The flag keeps a repeated onStart from adding a second listener, which would play the click
  // twice.
  if (thisButton && !listening_) {
    thisButton->addListener([this] { onClick(); });
    listening_ = true;
  }
}

void ButtonAnimation::onClick() {
  if (doAnimate)
    if (auto* clips = object().get<ClipPlayer>()) clips->trigger("Press");
  AudioController::Instance().PlayButtonClickSound();
}

std::unique_ptr<Component> ButtonAnimation::clone() const {
  auto copy = std::make_unique<ButtonAnimation>(*this);
  // The listener captures the original's this, so the clone must register its own in onStart.
  copy->listening_ = false;
  return copy;
}

void ButtonAnimation::remap(const CloneMap& map) { map.fix(thisButton); }

}  // namespace mg
