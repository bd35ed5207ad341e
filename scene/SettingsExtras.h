#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Label.h"

namespace mg {

class SceneObject;
struct SceneContext;

// The settings' keyboard help: the list of keys in a message.
class KeysHelp : public Component {
 public:
  void OnKeysButtonPressed();
  const MethodTable& methods() const override;
  std::string_view className() const override { return "KeysHelp"; }
};

// Opens the window for moving progress by file.
class OpenMoveProgress : public Component {
 public:
  SceneObject* window = nullptr;
  void OnMoveProgressButtonPressed();
  const MethodTable& methods() const override;
  std::string_view className() const override { return "OpenMoveProgress"; }
};

// The calm-motion switch: as the device, on, off, in turn; the choice is kept in the save
// ("reducedMotion", absent: as the device) and applied when the game starts. It sits with
// the managers, so the choice holds from the start, before the settings ever open.
class CalmMotion : public Component {
 public:
  static constexpr const char* kKey = "reducedMotion";
  Label* txtState = nullptr;
  void OnCalmMotionButtonPressed();
  void onStart() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "CalmMotion"; }

 private:
  void show();
  EventLink languageLink_;
};

// The settings' own rows below the links (the keys' help, moving progress by file), on the settings panel `box`,
// which grows to hold them.
void buildSettingsExtras(SceneContext& ctx, SceneObject& box);

}  // namespace mg
