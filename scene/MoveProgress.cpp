/*
 * Runs the window that saves progress to a file, loads one and undoes the last load. Asking for a
 * file only calls the front end; the bytes come back through fileArrived, which checks them into
 * pending_ and swaps the choices for the confirm buttons. The store stays untouched until Replace,
 * while Cancel and Close drop pending_. Replace and undo raise OnProgressReplacedEvent once the
 * store has changed.
 */
#include "scene/MoveProgress.h"

#include "engine/Log.h"
#include "engine/MethodTable.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "localization/LocalizationManager.h"
#include "scene/Build.h"
#include "scene/HandlerButton.h"
#include "scene/SceneContext.h"
#include "scene/Theme.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"

namespace mg {

namespace {

std::string localized(const std::string& tag) {
  return LocalizationManager::Instance().GetLocalizedTextForTag(tag).value_or(tag);
}

// "{0}", "{1}", ... replaced by the given texts.
std::string filled(std::string text, std::initializer_list<std::string> values) {
  int i = 0;
  for (const std::string& v : values) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    // A mark missing from the text is skipped and only the first of each is filled, so a
    // translation may drop or reorder them: "{1} / {0}" with 3 and 9 gives "9 / 3".
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), v);
  }
  return text;
}

std::string holds(const progress::Summary& s) {
  return filled(localized("txtProgressHolds"), {std::to_string(s.coins), std::to_string(s.episode),
                                                std::to_string(s.level), std::to_string(s.daysPlayed)});
}

}  // namespace

MoveProgress* MoveProgress::find(Runtime& rt) { return rt.root().getInChildren<MoveProgress>(true); }

void MoveProgress::onEnable() {
  // A comparison still waiting for an answer keeps its text; otherwise an old message is cleared
  // on opening.
  if (!confirm || !confirm->activeSelf()) say("");
}

void MoveProgress::say(const std::string& text) {
  if (txtMessage) txtMessage->text = text;
}

void MoveProgress::choosing(bool waitingForWord) {
  if (choices) choices->setActive(!waitingForWord);
  if (confirm) confirm->setActive(waitingForWord);
}

void MoveProgress::OnSaveToFileButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  // Without a transfer the name stays empty, which is treated like a failed save.
  const std::string where = transfer ? transfer->save(progress::write(runtime().store())) : std::string();
  if (where.empty()) Log::error("progress: the progress file could not be kept");
  say(where.empty() ? localized("txtProgressNotSaved") : filled(localized("txtProgressSaved"), {where}));
}

void MoveProgress::OnLoadFromFileButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  const std::string hint = transfer ? transfer->pick() : std::string();
  say(hint.empty() ? std::string() : localized(hint));
}

void MoveProgress::fileArrived(std::string_view bytes) {
  // Opened before any message is written, because onEnable may blank the line.
  if (!object().activeSelf()) UIExtentions::Activate(&object());
  // Overwrites an earlier file still waiting, even when the new one is refused, so Replace cannot
  // apply a file the player no longer sees.
  pending_ = progress::read(bytes);
  if (!pending_.ok) {
    Log::warning("progress: a file was refused: " + pending_.detail);
    choosing(false);
    say(localized(pending_.whyTag));
    return;
  }
  choosing(true);
  say(filled(localized("txtProgressCompare"), {holds(pending_.summary), holds(progress::summarize(runtime().store()))}));
}

void MoveProgress::OnReplaceButtonPressed() {
  // After a replace pending_ is empty, so a second tap stops here; running again would overwrite
  // the backup with the save just loaded.
  if (!pending_.ok || !InputManager::Instance().canInput()) return;
  progress::replace(runtime().store(), pending_);
  pending_ = {};
  choosing(false);
  say(localized("txtProgressLoaded"));
  // Raised last, since a listener may restart the game and take this window with it.
  OnProgressReplacedEvent.raise();
}

void MoveProgress::OnCancelButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  pending_ = {};
  choosing(false);
  say("");
}

void MoveProgress::OnUndoLoadButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  if (!progress::undo(runtime().store())) {
    say(localized("txtProgressNoBackup"));
    return;
  }
  OnProgressReplacedEvent.raise();
}

void MoveProgress::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput()) return;
  pending_ = {};
  choosing(false);
  UIExtentions::Deactivate(&object());
}

const MethodTable& MoveProgress::methods() const {
  // Buttons call by these strings, so renaming one here breaks its button without a compile error.
  static const MethodTable t = MethodTable()
                                   .call("OnSaveToFileButtonPressed", &MoveProgress::OnSaveToFileButtonPressed)
                                   .call("OnLoadFromFileButtonPressed", &MoveProgress::OnLoadFromFileButtonPressed)
                                   .call("OnUndoLoadButtonPressed", &MoveProgress::OnUndoLoadButtonPressed)
                                   .call("OnReplaceButtonPressed", &MoveProgress::OnReplaceButtonPressed)
                                   .call("OnCancelButtonPressed", &MoveProgress::OnCancelButtonPressed)
                                   .call("OnCloseButtonPressed", &MoveProgress::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
