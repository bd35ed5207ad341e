#include "wordpuzzle/GamePlay.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "engine/ClipPlayer.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "localization/TextCase.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "stats/Statistics.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/Help.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/InputPanel.h"
#include "wordpuzzle/LevelReader.h"
#include "wordpuzzle/WordPuzzleText.h"

namespace mg {

namespace {

// Does nothing for a missing object or one without a clip player, so callers need no tests of
// their own.
void fire(SceneObject* o, const std::string& trigger) {
  if (!o) return;
  if (auto* clips = o->get<ClipPlayer>()) clips->trigger(trigger);
}

}  // namespace

GamePlay& GamePlay::Instance() { return InstanceOnWindow(); }

void GamePlay::onEnable() {
  // Still true from the last time the screen was left; if it stayed so, DisableGamePlayScreen
  // would return at once and the back button would do nothing.
  leaving_ = false;
  // The leaving animation faded these out; bring them back for this visit.
  fire(btnBack, "Enter");
  fire(header, "Enter");
  callLater("LoadLevel", 0.1);
}

// thisLevel is static and would otherwise outlive this component.
void GamePlay::onDestroy() { thisLevel.reset(); }

void GamePlay::LoadLevel() {
  UIController& ui = UIController::Instance();
  // The episode and the level within it: one overall number would read as an episode.
  if (txtLevel)
    txtLevel->text = toUpperText(wordPuzzleText("txtEpisode") + " " + std::to_string(ui.currentEpisode) + "\n" +
                                 wordPuzzleText("txtLevel") + " " + std::to_string(ui.currentLevel));
  // Tutorial colours belong to the deal they marked; a new deal starts plain.
  if (isHelpLevel && inputPanel) inputPanel->ResetHelp();
  isHelpLevel = false;
  levelSolved_ = false;
  solvedWord_.clear();
  thisLevel = (levelReader ? *levelReader : LevelReader::Instance()).ReadLevel();
  if (!thisLevel)
    Log::warning("GamePlay: no level " + std::to_string(ui.currentLevel) + " in episode " +
                 std::to_string(ui.currentEpisode) + "; tray and slots ignore taps");
  else if (inputPanel)
    inputPanel->replayHints();  // hints bought for this level, on an earlier deal
  CheckForHelp();
}

void GamePlay::CheckForHelp() {
  if (runtime().store().hasKey(kHelpShownKey)) return;
  if (!thisLevel || !helpPanel) return;  // a tutorial on nothing could never advance
  currentHelpStep = 1;
  isHelpActive = true;
  // Switching on a panel that is already on changes nothing, so in that case the first step is
  // requested directly.
  if (helpPanel->activeSelf()) {
    if (auto* help = helpPanel->get<Help>()) help->ShowHelp(1);
  } else {
    helpPanel->setActive(true);
  }
  isHelpLevel = true;
}

void GamePlay::AddCharacterToAnswer(InputChar* inputChar) {
  // A tray button whose letter is already in a slot is empty, so tapping it again places nothing.
  if (!inputChar || inputChar->isEmpty()) return;
  if (!thisLevel || levelSolved_ || !answerPanel) return;
  if (AnswerChar* slot = answerPanel->GetEmptyChar()) {
    // The id travels with the letter, so RemoveCharacterFromAnswer can tell the tray which button
    // to refill. The letter must be copied before SetEmpty below clears it.
    slot->SetChacter(inputChar->GetCharacter().value_or(std::string()), inputChar->characterId);
    inputChar->SetEmpty();
    AudioController::Instance().PlayInputSound();
    // Only a full row is checked, so a player who fills it wrongly gets a new check after taking a
    // letter back and filling the gap.
    if (answerPanel->isAnswerPanelFull()) VerifyAnswer();
  }
  // Step 1 ends with a tapped letter and step 2 with one taken back. Testing the current step
  // keeps later moves from showing an earlier step again.
  if (isHelpActive && currentHelpStep == 1) {
    currentHelpStep = 2;
    if (Help* help = helpPanel ? helpPanel->get<Help>() : nullptr) help->ShowHelp(2);
  }
}

void GamePlay::RemoveCharacterFromAnswer(AnswerChar* answerChar) {
  if (!thisLevel || levelSolved_ || !answerPanel || !inputPanel) return;
  if (answerChar && !answerPanel->holds(answerChar)) return;  // a tile of another panel
  // A full row that is not solved was a wrong answer. This must come before the letter is removed,
  // because afterwards the row is no longer full and the animation would not be reset.
  if (answerPanel->isAnswerPanelFull()) answerPanel->ResetWrongAnswer();
  if (!answerChar || answerChar->isEmpty()) return;
  // Uses the id before ResetCharacter sets it to -1.
  inputPanel->ResetInputChar(answerChar->inputCharacterId);
  answerChar->ResetCharacter();
  AudioController::Instance().PlayInputRevertSound();
  if (isHelpActive && currentHelpStep == 2) {
    currentHelpStep = 3;
    if (Help* help = helpPanel ? helpPanel->get<Help>() : nullptr) help->ShowHelp(3);
    inputPanel->HightlightForHelp();
  }
}

void GamePlay::VerifyAnswer() {
  if (!thisLevel || levelSolved_ || !answerPanel) return;
  const std::string entered = toUpperText(answerPanel->GetAnswerString());
  const auto& also = thisLevel->alsoAccepted;
  const auto match = std::find_if(also.begin(), also.end(), [&](const std::string& w) { return entered == toUpperText(w); });
  const bool right = entered == toUpperText(thisLevel->answer) || match != also.end();
  if (!right) {
    answerPanel->OnWrongAnswerEntered();
    return;
  }
  UIController& ui = UIController::Instance();
  if (ui.currentLevel == 1 && isHelpLevel) {
    if (inputPanel) inputPanel->ResetHelp();
    isHelpLevel = false;
  }
  // Solved once: until the next level loads, taps and hints cannot complete it again.
  levelSolved_ = true;
  solvedWord_ = entered == toUpperText(thisLevel->answer) ? thisLevel->answer : *match;
  // One commit for the win: the statistics, the refund of a hint the last letter beat, the
  // end of the level's hint record, the position and the reward the level-complete
  // screen banks as it opens.
  StoreAction win(runtime().store());
  Statistics::Instance().recordWordSolved();
  if (inputPanel) inputPanel->OnLevelSolved();
  ui.OnLevelCompleted();
}

void GamePlay::OnBackButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  startSequence("DisableGamePlayScreen");
}

Sequence GamePlay::DisableGamePlayScreen() {
  // Another back press while the unload or the delay after it is running ends here, so the level
  // is not unloaded twice.
  if (leaving_) co_return;
  leaving_ = true;
  fire(btnBack, "Exit");
  fire(header, "Exit");
  LevelReader& reader = levelReader ? *levelReader : LevelReader::Instance();
  reader.startSequence("UnloadLevel");
  // Checked at the end of each frame, so the wait ends in the frame the unload ends.
  while (reader.isSequenceRunning("UnloadLevel")) co_await endOfFrame();
  callLater("ActivateHomeScreen", 0.2);
}

void GamePlay::ActivateHomeScreen() {
  UIExtentions::Deactivate(&object());
  UIExtentions::Activate(UIController::Instance().homeScreen);
}

// LoadLevel, DisableGamePlayScreen and ActivateHomeScreen are started by name above, so these
// strings and those calls must stay the same.
const MethodTable& GamePlay::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("LoadLevel", &GamePlay::LoadLevel)
                                   .call("CheckForHelp", &GamePlay::CheckForHelp)
                                   .call("VerifyAnswer", &GamePlay::VerifyAnswer)
                                   .call("OnBackButtonPressed", &GamePlay::OnBackButtonPressed)
                                   .call("ActivateHomeScreen", &GamePlay::ActivateHomeScreen)
                                   .sequence("DisableGamePlayScreen", &GamePlay::DisableGamePlayScreen);
  return t;
}

}  // namespace mg
