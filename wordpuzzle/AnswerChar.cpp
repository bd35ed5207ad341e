/*
 * Holds one letter of the answer and the id of the tray button that supplied it. GamePlay fills a
 * slot through SetChacter; a press goes back to GamePlay, which uses the id to restore the tray
 * button before calling ResetCharacter. Emptiness is read from the label's text, not from the id.
 */
#include "wordpuzzle/AnswerChar.h"

#include "engine/ClipPlayer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/PushButton.h"
#include "localization/TextCase.h"
#include "wordpuzzle/GamePlay.h"

namespace mg {

void AnswerChar::SetChacter(const std::string& c, int _inputCharacterId) {
  if (txtChar) txtChar->text = c;
  inputCharacterId = _inputCharacterId;
  if (letterHighlight) letterHighlight->setActive(true);
}

// Returns the first whole letter rather than the first byte, since a UTF-8 letter may span
// several; the empty check also guards against a null label.
std::optional<std::string> AnswerChar::GetCharacter() const {
  if (isEmpty()) return std::nullopt;
  return splitLetters(txtChar->text).front();
}

void AnswerChar::ResetCharacter() {
  if (txtChar) txtChar->text.clear();
  inputCharacterId = -1;
}

bool AnswerChar::isEmpty() const { return !txtChar || txtChar->text.empty(); }

// Unlike ResetCharacter, this keeps inputCharacterId, so the slot still names its last tray
// button.
void AnswerChar::SetEmpty() {
  if (txtChar) txtChar->text.clear();
}

// Besides the pulse, the letter turns red while the answer stands wrong: a cue that does
// not depend on seeing the movement.
void AnswerChar::PlayWrongAnswerAnimation() {
  if (animator) animator->trigger("WrongAnswer");
  // The colour is saved only on the first call; a repeat would store wrongColor as the normal
  // colour and the reset would leave the letter red.
  if (txtChar && !showsWrong_) {
    normalColor_ = txtChar->color;
    txtChar->color = wrongColor;
    showsWrong_ = true;
  }
}

void AnswerChar::ResetWrongAnswerAnimation() {
  if (animator) animator->trigger("Reset");
  if (txtChar && showsWrong_) txtChar->color = normalColor_;
  showsWrong_ = false;
}

void AnswerChar::SetInteractable(bool status) {
  if (auto* button = object().get<PushButton>()) button->interactable = status;
}

bool AnswerChar::isInteractable() const {
  const auto* button = object().get<PushButton>();
  return button && button->interactable;
}

void AnswerChar::OnAnswerCharPressed() { GamePlay::Instance().RemoveCharacterFromAnswer(this); }

const MethodTable& AnswerChar::methods() const {
  static const MethodTable t = MethodTable().call("OnAnswerCharPressed", &AnswerChar::OnAnswerCharPressed);
  return t;
}

// A clone starts with copied pointers to the original's parts; each must be redirected to its own
// copy.
void AnswerChar::remap(const CloneMap& map) {
  map.fix(animator);
  map.fix(letterHighlight);
  map.fix(txtChar);
}

}  // namespace mg
