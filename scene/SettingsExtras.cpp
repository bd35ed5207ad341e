#include "scene/SettingsExtras.h"

#include "engine/MethodTable.h"
#include "engine/ui/Box.h"
#include "localization/LocalizationManager.h"
#include "scene/Build.h"
#include "scene/HandlerButton.h"
#include "scene/SceneContext.h"
#include "scene/Theme.h"
#include "shell/UIController.h"

namespace mg {

namespace {
std::string localized(const char* tag) {
  return LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or(tag);
}
}  // namespace

void KeysHelp::OnKeysButtonPressed() { UIController::Instance().ShowMessage(localized("txtKeys"), localized("txtKeyMap")); }

const MethodTable& KeysHelp::methods() const {
  static const MethodTable t = MethodTable().call("OnKeysButtonPressed", &KeysHelp::OnKeysButtonPressed);
  return t;
}

void buildSettingsExtras(SceneContext&, SceneObject& box) {
  using namespace build;
  // One more row: the panel grows by it, and what hangs from its top moves up with it.
  constexpr float kRow = 160;
  box.get<Box>()->sizeDelta.y += kRow;
  auto& keys = box.add<KeysHelp>();
  handlerButton(box, "btnKeys", top, {-195, -1130}, {370, 120}, theme::secondary, "txtKeys", keys,
                "OnKeysButtonPressed", 44);
}

}  // namespace mg
