#include "wordpuzzle/InputChar.h"

#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "wordpuzzle/GamePlay.h"

namespace mg {

void InputChar::SetChacter(const std::string& c) {
  defaultChar = c;
  if (txtChar) txtChar->text = c;
}

void InputChar::ResetCharacter() {
  if (!txtChar) return;
  // A button the remove-letters hint took away stays away: it must not hold an invisible
  // letter that a tap would still move into a slot.
  if (isDeactivated()) {
    txtChar->text.clear();
    return;
  }
  txtChar->text = defaultChar.value_or(std::string());
}

bool InputChar::isEmpty() const { return !txtChar || txtChar->text.empty(); }

void InputChar::SetEmpty() {
  if (txtChar) txtChar->text.clear();
}

// A taken-away button fades its face, so it does not look like a button whose letter is
// in a slot (those keep their face and only lose the letter).
void InputChar::Deactivate() {
  if (txtChar) txtChar->object().setActive(false);
  if (highlightParticle) highlightParticle->setActive(true);
  if (auto* face = object().get<Picture>()) face->color.a = kRemovedFaceAlpha;
}

void InputChar::Activate() {
  if (txtChar) txtChar->object().setActive(true);
  if (auto* face = object().get<Picture>()) face->color.a = 1;
}

bool InputChar::isDeactivated() const { return txtChar && !txtChar->object().activeSelf(); }

void InputChar::OnInputCharPressed() { GamePlay::Instance().AddCharacterToAnswer(this); }

const MethodTable& InputChar::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("OnInputCharPressed", &InputChar::OnInputCharPressed)
                                   .call("Init", &InputChar::Init)
                                   .call("Remove", &InputChar::Remove);
  return t;
}

}  // namespace mg
