#pragma once
#include "engine/Component.h"

namespace mg {

class SceneObject;

// Tap to enlarge a picture frame, tap again to shrink it. The frame's clip player has
// "ZoomIn" and "ZoomOut"; the frame's container comes to the front while enlarged.
class PictureZoom : public Component {
 public:
  SceneObject* frameParent = nullptr;
  bool isZoomed = false;

  void OnZoomButtonPressed();
  void ZoomIn();
  void ZoomOut();
  void ResetSiblingOrder();

  void onStart() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "PictureZoom"; }
};

}  // namespace mg
