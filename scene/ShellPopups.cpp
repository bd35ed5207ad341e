/*
 * Builds the quit question and the general message popup, each a panel centred in its own window.
 * The window's component is added before the buttons, because each button is tied to it by method
 * name.
 */
#include "scene/Build.h"
#include "scene/HandlerButton.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "shell/CommonPopup.h"
#include "shell/QuitGame.h"

namespace mg {

namespace {

using namespace build;

void buildQuitGame(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "QuitGame", true);
  auto& quit = w.add<QuitGame>();
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {880, 640}, theme::panel, theme::radius).object();
  localized(box, "Title", top, {0, -120}, {560, 110}, "txtQuitTitle", theme::titleSize, theme::text);
  localized(box, "Message", centre, {0, 20}, {760, 140}, "txtQuitMessage", theme::bodySize, theme::text);
  handlerButton(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X", quit, "OnCloseButtonPressed");
  handlerButton(box, "btnNo", bottom, {-200, 120}, {340, 140}, theme::secondary, "txtNo", quit, "OnNoButtonPressed");
  handlerButton(box, "btnYes", bottom, {200, 120}, {340, 140}, theme::primary, "txtYes", quit, "OnYesButtonPressed");
  ctx.windows.quitGameScreen = &w;
}

void buildCommonPopup(SceneContext& ctx) {
  SceneObject& w = window(ctx.canvas, "CommonPopup", true);
  auto& popup = w.add<CommonPopup>();
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {880, 700}, theme::panel, theme::radius).object();
  // Both texts start empty and are handed to the popup as pointers, so one window can carry
  // different messages; the quit window's texts are fixed tags instead.
  popup.txtTitle = &text(box, "txtTitle", top, {0, -110}, {700, 110}, "", theme::titleSize, theme::text);
  popup.txtMessage = &text(box, "txtMessage", centre, {0, 30}, {760, 280}, "", theme::bodySize, theme::text);
  handlerButton(box, "btnClose", bottom, {0, 120}, {420, 140}, theme::primary, "txtOk", popup, "OnCloseButtonPressed");
  ctx.windows.commonPopup = &w;
}

}  // namespace

void buildShellPopups(SceneContext& ctx) {
  // Later windows draw on top, so with this order a message appears above the quit question.
  buildQuitGame(ctx);
  buildCommonPopup(ctx);
}

}  // namespace mg
