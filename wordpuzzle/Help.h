#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

class SceneObject;

// The three-step tutorial of the first level: point at tray button 0, then at slot 0,
// then at the answer's letters; closes itself 3 s after the last step.
class Help : public Component {
 public:
  SceneObject* firstInputChar = nullptr;
  SceneObject* helpContent_1 = nullptr;
  SceneObject* helpContent_2 = nullptr;
  SceneObject* helpContent_3 = nullptr;
  SceneObject* firstAnswerChar = nullptr;
  // A hand over what the step asks the player to tap; drawn over the overlay.
  SceneObject* pointer = nullptr;

  void ShowHelp(int helpStep);
  void DisableHelp();
  // A tap on the dimmed screen around the step's target: what was tapped shakes gently,
  // the hand bounces over what to tap instead and a soft sound says no.
  void OnLockedTap(Vec2 point);

  // Draws the object over the tutorial overlay and lets it take taps through it.
  static void lift(SceneObject& object);
  static void lower(SceneObject& object);
  static bool isLifted(const SceneObject& object);

  void onEnable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "Help"; }

 private:
  void pointAt(SceneObject* target);
  bool shaking_ = false;
  bool bouncing_ = false;
};

}  // namespace mg
