#pragma once
#include "engine/Component.h"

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

// The settings' own rows below the links (the keys' help, moving progress by file), on the settings panel `box`,
// which grows to hold them.
void buildSettingsExtras(SceneContext& ctx, SceneObject& box);

}  // namespace mg
