#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace mg {

class AnswerChar;
class SceneObject;

// A row of answer slots cloned from a template: empty slots for a level (count form) or
// tiles showing a text (text form, for the level-complete screen).
class AnswerPanel : public Component {
 public:
  SceneObject* answerButtonTemplate = nullptr;
  std::vector<AnswerChar*> answerChars;
  SceneObject* answerPanel = nullptr;

  // 110 below 9 slots, else 880 / n (integer division).
  static float slotSize(int slots);

  void PrepareAnswerPanel(int answerCharacters);
  void PrepareAnswerPanel(const std::string& answer);
  AnswerChar* GetEmptyChar() const;
  bool isAnswerPanelFull() const;
  std::string GetAnswerString() const;
  std::vector<AnswerChar*> GetAllEmptyChar() const;
  // Slots that are empty or differ from the played level's answer (upper case).
  std::vector<AnswerChar*> GetAllWrongAnswerInputs() const;
  // The same against a given answer, already in upper case.
  std::vector<AnswerChar*> wrongAgainst(const std::string& upperAnswer) const;
  void OnWrongAnswerEntered();
  void ResetWrongAnswer();
  void Clear();
  bool holds(const AnswerChar* slot) const;

  void onCreate() override;
  std::string_view className() const override { return "AnswerPanel"; }
};

}  // namespace mg
