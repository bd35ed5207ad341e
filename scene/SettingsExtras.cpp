/*
 * Adds three buttons and a state label to the settings panel, and builds the window for moving
 * progress that one of the buttons opens. buildSettingsExtras drives it: it grows the panel,
 * attaches the small components and ties each button to one of them by method name, so the name
 * given to handlerButton has to match an entry in that component's method table. The calm-motion
 * choice is held twice, in the motion module, which show() reads, and in the key-value store, from
 * which onStart restores it; a press therefore updates both.
 */
#include "scene/SettingsExtras.h"

#include "engine/KeyValueStore.h"
#include "engine/MethodTable.h"
#include "engine/Motion.h"
#include "engine/ui/Box.h"
#include "localization/LocalizationManager.h"
#include "scene/Build.h"
#include "scene/MoveProgress.h"
#include "scene/HandlerButton.h"
#include "scene/SceneContext.h"
#include "scene/Theme.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"

namespace mg {

namespace {
// A tag the tables lack comes back as the tag itself, so a missing text shows up as its key.
std::string textOf(const char* tag) {
  return LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or(tag);
}
}  // namespace

void KeysHelp::OnKeysButtonPressed() { UIController::Instance().ShowMessage(textOf("txtKeys"), textOf("txtKeyMap")); }

const MethodTable& KeysHelp::methods() const {
  static const MethodTable t = MethodTable().call("OnKeysButtonPressed", &KeysHelp::OnKeysButtonPressed);
  return t;
}

namespace {

void buildMoveProgress(SceneContext& ctx) {
  using namespace build;
  SceneObject& w = window(ctx.canvas, "MoveProgress", true);
  auto& move = w.add<MoveProgress>();
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {920, 1100}, theme::panel, theme::radius).object();
  build::localized(box, "Title", top, {0, -100}, {700, 110}, "txtMoveProgress", theme::titleSize, theme::text);
  handlerButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X", move, "OnCloseButtonPressed", 60);
  move.txtMessage = &text(box, "txtMessage", top, {0, -330}, {800, 300}, "", theme::bodySize, theme::text);
  SceneObject& choices = node(box, "Choices", bottom, {0, 300}, {800, 520});
  handlerButton(choices, "btnSaveToFile", top, {0, -70}, {760, 140}, theme::secondary, "txtSaveToFile", move,
                "OnSaveToFileButtonPressed", 48);
  handlerButton(choices, "btnLoadFromFile", top, {0, -240}, {760, 140}, theme::secondary, "txtLoadFromFile", move,
                "OnLoadFromFileButtonPressed", 48);
  handlerButton(choices, "btnUndoLoad", top, {0, -410}, {760, 140}, theme::secondary, "txtUndoLoad", move,
                "OnUndoLoadButtonPressed", 44);
  SceneObject& confirm = node(box, "Confirm", bottom, {0, 160}, {800, 160});
  handlerButton(confirm, "btnCancel", left, {190, 0}, {360, 140}, theme::secondary, "txtCancel", move,
                "OnCancelButtonPressed", 48);
  handlerButton(confirm, "btnReplace", right, {-190, 0}, {360, 140}, theme::primary, "txtReplace", move,
                "OnReplaceButtonPressed", 48);
  // Confirm overlaps the lowest button of Choices near the panel's bottom, so the window starts
  // with Choices alone; MoveProgress gets pointers to both groups.
  confirm.setActive(false);
  move.choices = &choices;
  move.confirm = &confirm;
  ctx.windows.moveProgress = &w;
}

}  // namespace

void OpenMoveProgress::OnMoveProgressButtonPressed() {
  if (window) UIExtentions::Activate(window);
}

const MethodTable& OpenMoveProgress::methods() const {
  static const MethodTable t =
      MethodTable().call("OnMoveProgressButtonPressed", &OpenMoveProgress::OnMoveProgressButtonPressed);
  return t;
}

void CalmMotion::onStart() {
  const KeyValueStore& store = runtime().store();
  // Three states come out of one key: absent gives nullopt (as the device), 0 gives false, and
  // another number gives true.
  motion::setChoice(store.hasKey(kKey) ? std::optional<bool>(store.getInt(kKey) != 0) : std::nullopt);
  show();
  // The state text is set from code, so it has to be fetched again whenever the language changes.
  languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent, [this](const std::string&) { show(); });
}

void CalmMotion::OnCalmMotionButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  const std::optional<bool> now = motion::choice();
  // The cycle is nullopt, true, false, then nullopt again.
  const std::optional<bool> next = !now ? std::optional<bool>(true) : *now ? std::optional<bool>(false) : std::nullopt;
  motion::setChoice(next);
  KeyValueStore& store = runtime().store();
  StoreAction action(store);
  // "As the device" is stored by removing the key, which is how onStart recognises it.
  if (next) store.setInt(kKey, *next ? 1 : 0);
  else store.deleteKey(kKey);
  show();
}

void CalmMotion::show() {
  const std::optional<bool> now = motion::choice();
  if (txtState) txtState->text = textOf(!now ? "txtMotionSystem" : *now ? "txtMotionOn" : "txtMotionOff");
}

const MethodTable& CalmMotion::methods() const {
  static const MethodTable t = MethodTable().call("OnCalmMotionButtonPressed", &CalmMotion::OnCalmMotionButtonPressed);
  return t;
}

void buildSettingsExtras(SceneContext& ctx, SceneObject& box) {
  using namespace build;
  // One more row: the panel grows by it, and what hangs from its top moves up with it.
  constexpr float kRow = 160;
  // Two rows are placed below, at -1130 and -1290, so the panel gains 2 * 160 = 320 units.
  box.get<Box>()->sizeDelta.y += 2 * kRow;
  auto& keys = box.add<KeysHelp>();
  handlerButton(box, "btnKeys", top, {-195, -1130}, {370, 132}, theme::secondary, "txtKeys", keys,
                "OnKeysButtonPressed", 44);
  // This call fills ctx.windows.moveProgress, so it must come before the opener copies that
  // pointer.
  buildMoveProgress(ctx);
  auto& open = box.add<OpenMoveProgress>();
  open.window = ctx.windows.moveProgress;
  handlerButton(box, "btnMoveProgress", top, {195, -1130}, {370, 132}, theme::secondary, "txtMoveProgress", open,
                "OnMoveProgressButtonPressed", 36);
  auto& calm = ctx.managers.add<CalmMotion>();
  handlerButton(box, "btnCalmMotion", top, {-195, -1290}, {370, 132}, theme::secondary, "txtCalmMotion", calm,
                "OnCalmMotionButtonPressed", 40);
  // The label belongs to the panel but its component to the managers; until this pointer is set,
  // show() skips the label.
  calm.txtState = &text(box, "CalmMotionState", top, {195, -1290}, {370, 132}, "", 40, theme::text);
}

}  // namespace mg
