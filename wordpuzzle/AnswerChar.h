#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

class ClipPlayer;
class Label;
class SceneObject;

// One answer slot: a button showing one letter (a UTF-8 code point) and the id of the
// tray button the letter came from. Its clip player has "WrongAnswer" and "Reset";
// a child "ring-reveal" marks a revealed letter.
class AnswerChar : public Component {
 public:
  int characterId = 0;
  int inputCharacterId = -1;
  ClipPlayer* animator = nullptr;
  SceneObject* letterHighlight = nullptr;
  Label* txtChar = nullptr;
  Color wrongColor{0.85f, 0.13f, 0.16f, 1};  // the letter's colour while the answer is wrong

  void SetChacter(const std::string& c, int _inputCharacterId);
  std::optional<std::string> GetCharacter() const;
  void ResetCharacter();
  bool isEmpty() const;
  void SetEmpty();
  void PlayWrongAnswerAnimation();
  void ResetWrongAnswerAnimation();
  void SetInteractable(bool status);
  bool isInteractable() const;

  // The slot's click: hands this slot to the word-puzzle controller.
  void OnAnswerCharPressed();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "AnswerChar"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<AnswerChar>(*this); }
  void remap(const CloneMap& map) override;
 private:
  Color normalColor_{};
  bool showsWrong_ = false;
};

}  // namespace mg
