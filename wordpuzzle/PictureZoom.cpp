/*
 * Toggles a picture frame between enlarged and normal size at each accepted press. The button
 * listener set in onStart leads to OnZoomButtonPressed, which chooses the direction from isZoomed.
 */
#include "wordpuzzle/PictureZoom.h"

#include "engine/ClipPlayer.h"
#include "engine/SceneObject.h"
#include "engine/ui/PushButton.h"
#include "shell/InputManager.h"

namespace mg {

void PictureZoom::onStart() {
  if (auto* button = object().get<PushButton>()) button->addListener([this] { OnZoomButtonPressed(); });
}

void PictureZoom::OnZoomButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  if (isZoomed)
    ZoomOut();
  else
    ZoomIn();
}

// The container moves to the front before the clip is triggered, so the picture grows above its
// siblings. The flag changes at once, without waiting for the clip, and also when there is no clip
// player.
void PictureZoom::ZoomIn() {
  if (frameParent) frameParent->moveToFront();
  if (auto* clips = object().get<ClipPlayer>()) clips->trigger("ZoomIn");
  isZoomed = true;
}

void PictureZoom::ZoomOut() {
  if (auto* clips = object().get<ClipPlayer>()) clips->trigger("ZoomOut");
  isZoomed = false;
}

// ZoomOut leaves the container's place among its siblings alone; moving it back is this separate
// call.
void PictureZoom::ResetSiblingOrder() {
  if (frameParent) frameParent->moveToFirst();
}

const MethodTable& PictureZoom::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnZoomButtonPressed", &PictureZoom::OnZoomButtonPressed)
                                   .call("ZoomIn", &PictureZoom::ZoomIn)
                                   .call("ZoomOut", &PictureZoom::ZoomOut)
                                   .call("ResetSiblingOrder", &PictureZoom::ResetSiblingOrder);
  return t;
}

}  // namespace mg
