#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Label.h"
#include "scene/ProgressFile.h"

namespace mg {

// Where a front end keeps and finds progress files: the desktop's data folder or a file
// dropped onto the window, the browser's downloads and file picker.
class ProgressTransfer {
 public:
  virtual ~ProgressTransfer() = default;
  // Keeps the file; the name the player finds it by, or empty when it could not be kept.
  virtual std::string save(const std::string& text) = 0;
  // Asks the player for a file, which arrives later through MoveProgress::fileArrived;
  // the tag of a line to show meanwhile (how to give one), or empty.
  virtual std::string pick() = 0;
};

// The settings' window for moving progress: save to a file, load from one (shown beside
// what is there now, and only on the player's word), undo the last load. A load replaces
// the save in one store action and the game then starts again on it.
class MoveProgress : public Component {
 public:
  static inline ProgressTransfer* transfer = nullptr;  // set by the front end, null: none
  // Raised after the save was replaced (a load or its undo): the front end restarts the game.
  static inline Event<> OnProgressReplacedEvent;

  Label* txtMessage = nullptr;
  SceneObject* choices = nullptr;  // save, load, undo
  SceneObject* confirm = nullptr;  // replace, cancel

  void OnSaveToFileButtonPressed();
  void OnLoadFromFileButtonPressed();
  void OnUndoLoadButtonPressed();
  void OnReplaceButtonPressed();
  void OnCancelButtonPressed();
  void OnCloseButtonPressed();
  // A file's bytes, from the front end (picked, dropped, or given at launch); opens the window.
  void fileArrived(std::string_view bytes);
  static MoveProgress* find(Runtime& rt);

  void onEnable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "MoveProgress"; }

 private:
  void say(const std::string& text);
  void choosing(bool waitingForWord);
  progress::Checked pending_;
};

}  // namespace mg
