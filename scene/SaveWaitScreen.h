#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Runtime.h"

namespace mg {

// "Your progress cannot be loaded right now": the window shown before the game, while the
// save cannot be opened (another program holds it, the disk fails for now). It tries the
// save again about once a second; once it opens, the game starts from it. Meanwhile the
// player may play without saving, or quit (the back key quits too).
class SaveWaitScreen : public Component {
 public:
  static constexpr double kRetrySeconds = 1.0;
  enum class Choice { Waiting, SaveOpened, PlayWithoutSaving, Quit };

  // One more try at the save; true once it is open.
  std::function<bool()> tryOpen;

  Choice choice() const { return choice_; }
  int tries() const { return tries_; }

  void TryOpenSave();
  void OnPlayWithoutSavingButtonPressed();
  void OnQuitButtonPressed();

  void onStart() override;
  void onFrame() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "SaveWaitScreen"; }

 private:
  void choose(Choice choice);
  Choice choice_ = Choice::Waiting;
  int tries_ = 0;
};

// A text of the string tables by tag, `english` when the tables lack it. The launch screen
// is shown before the game's own texts are loaded (they follow the save's language).
using LaunchTextLookup = std::function<std::string(const char* tag, const char* english)>;

// Builds the launch scene into an empty runtime: a canvas holding the "SaveWaitScreen"
// window, switched on, with its buttons "btnPlayWithoutSaving" and "btnQuit". The caller
// then loads the runtime; the first try comes a second after its first frame.
SaveWaitScreen& buildSaveWaitScene(Runtime& runtime, const LaunchTextLookup& text, std::function<bool()> tryOpen);

}  // namespace mg
