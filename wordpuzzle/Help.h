#pragma once
#include "engine/Component.h"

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

  void ShowHelp(int helpStep);
  void DisableHelp();

  // Draws the object over the tutorial overlay and lets it take taps through it.
  static void lift(SceneObject& object);
  static void lower(SceneObject& object);
  static bool isLifted(const SceneObject& object);

  void onEnable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "Help"; }
};

}  // namespace mg
