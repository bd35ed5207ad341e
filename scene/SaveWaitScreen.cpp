/*
 * Shows a screen while the save cannot be opened and keeps trying to open it. Retries, buttons and
 * the back key all end in choose(), which records the first outcome in choice_ and stops the
 * retries. buildSaveWaitScene() sets up the whole scene, tap input included, and returns the
 * screen to its caller.
 */
#include "scene/SaveWaitScreen.h"

#include "engine/Log.h"
#include "engine/ui/Box.h"
#include "engine/ui/Layer.h"
#include "engine/ui/TapDispatcher.h"
#include "scene/Build.h"
#include "scene/Theme.h"

namespace mg {

// The first try comes after one interval, not at once; each failed try then books the next.
void SaveWaitScreen::onStart() { callLater("TryOpenSave", kRetrySeconds); }

void SaveWaitScreen::TryOpenSave() {
  if (choice_ != Choice::Waiting) return;
  ++tries_;
  if (tryOpen && tryOpen()) {
    Log::info("the save opened on try " + std::to_string(tries_) + "; the game starts from it");
    choose(Choice::SaveOpened);
    return;
  }
  callLater("TryOpenSave", kRetrySeconds);
}

void SaveWaitScreen::OnPlayWithoutSavingButtonPressed() { choose(Choice::PlayWithoutSaving); }
void SaveWaitScreen::OnQuitButtonPressed() { choose(Choice::Quit); }

void SaveWaitScreen::onFrame() {
  // Going back counts as Quit, under the same first-choice rule as the buttons.
  if (runtime().backWentDown()) choose(Choice::Quit);
}

// The first choice holds: a tap in the frame the save opens does not undo the opening.
void SaveWaitScreen::choose(Choice choice) {
  if (choice_ != Choice::Waiting) return;
  choice_ = choice;
  // Drops the booked retry; the check of choice_ in TryOpenSave stops one that still gets through.
  cancelCall("TryOpenSave");
}

const MethodTable& SaveWaitScreen::methods() const {
  // TryOpenSave is listed because callLater and cancelCall name it by text, as the buttons do
  // their methods.
  static const MethodTable t =
      MethodTable()
          .call("TryOpenSave", &SaveWaitScreen::TryOpenSave)
          .call("OnPlayWithoutSavingButtonPressed", &SaveWaitScreen::OnPlayWithoutSavingButtonPressed)
          .call("OnQuitButtonPressed", &SaveWaitScreen::OnQuitButtonPressed);
  return t;
}

SaveWaitScreen& buildSaveWaitScene(Runtime& runtime, const LaunchTextLookup& text, std::function<bool()> tryOpen) {
  runtime.createObject("InputDispatcher").add<TapDispatcher>();
  SceneObject& canvas = runtime.createObject("UICanvas");
  canvas.add<Box>().fill();
  canvas.add<Layer>().matchWidthOrHeight = 0;  // the texts keep the width on any tall screen

  SceneObject& window = build::window(canvas, "SaveWaitScreen");
  window.add<Picture>(theme::background);
  auto& screen = window.add<SaveWaitScreen>();
  screen.tryOpen = std::move(tryOpen);

  Picture& panel = build::panel(window, "Panel", build::centre, {0, 80}, {960, 1000}, theme::panel);
  // Texts go through the given lookup with an English fallback, so each one here needs both a tag
  // and its English.
  build::text(panel.object(), "txtMessage", build::top, {0, -380}, {860, 640},
              text("txtSaveCannotLoad",
                   "Your progress cannot be loaded right now. It is kept as it is, and the game keeps trying: it "
                   "starts from your progress as soon as it can. If you play without saving, nothing of that "
                   "play is kept."),
              theme::bodySize, theme::text);
  // Captures by reference, so it must not outlive this function; the button keeps the target and
  // method name, not the lambda.
  auto button = [&](const char* name, float y, Color colour, const char* tag, const char* english, const char* method) {
    PushButton& b = build::button(panel.object(), name, build::bottom, {0, y}, {760, 150}, colour,
                                  text(tag, english), theme::buttonTextSize);
    b.addSceneCall(screen, method);
  };
  button("btnPlayWithoutSaving", 290, theme::primary, "txtPlayWithoutSaving", "Play without saving",
         "OnPlayWithoutSavingButtonPressed");
  button("btnQuit", 110, theme::secondary, "txtSaveQuit", "Quit", "OnQuitButtonPressed");
  window.setActive(true);
  return screen;
}

}  // namespace mg
