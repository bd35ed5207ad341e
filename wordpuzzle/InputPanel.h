#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "wordpuzzle/WordHintRecord.h"

namespace mg {

class AnswerChar;
class InputChar;
class PushButton;

// The letter tray: deals the answer's letters mixed with fillers from the language's alphabet, and runs the two
// paid hints (reveal a letter, remove the extra letters).
class InputPanel : public Component {
 public:
  std::vector<InputChar*> puzzleCharaterButtons;
  Color textDefaultColor{1, 1, 1, 1};
  Color textHighlightColor{1, 0.85f, 0.2f, 1};
  PushButton* btnRemoveLetters = nullptr;
  std::vector<std::string> characterSet;  // the language's alphabet (A..Z at construction); reordered by every deal
  std::string thisLevelAnswer;            // upper case
  std::vector<std::string> alsoAccepted;  // the level's other right answers, upper case

  InputPanel();

  // Deals the answer's letters, the letters the accepted alternatives need beyond them, and
  // fillers that are none of `notInTray` (all upper case).
  void PrepareInputPanel(const std::string& answer, const std::vector<std::string>& alsoAccepted = {},
                         const std::string& notInTray = {});
  void ResetInputChar(int characterId);
  void HightlightForHelp();
  void ResetHelp();
  void OnRevealLetterButtonPressed();
  void OnRemoveExtraLetterButtonPressed();
  // The offers without the touch gate, for a caller that is not a tap: the get-more-coins
  // popup reopens the offer when its video pays, which may come (on the development host
  // 0.15 s after the tap on its button) while the gate is still shut.
  void OpenRevealLetterOffer();
  void OpenRemoveLettersOffer();
  void RevealLetterAfterDelay(float delay);
  void RemoveExtraLettersAfterDelay(float delay);
  void RevealLetter();
  void RemoveExtraLetters();

  InputChar* buttonWithId(int characterId) const;
  // After a deal and its answer slots: shows again the hints bought for this level.
  void replayHints();
  // The level was solved: hints still in their delay are refunded, the record ends.
  void OnLevelSolved();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "InputPanel"; }

 private:
  std::string alphabetLanguage_ = "EN";
  void setTrayColour(Color colour);
  void useAlphabetOf(const std::string& languageCode);
  InputChar* buttonToReveal(const std::string& letter, const AnswerChar* target) const;
  void place(AnswerChar* slot, InputChar* button, const std::string& letter);
  void removeExtra();
  std::vector<std::string> lettersOfEveryAnswer() const;
  void notePurchase(WordHintRecord::Hint::Kind kind);
  WordHintRecord::Hint* pendingHint(WordHintRecord::Hint::Kind kind);
  void saveRecord();
  void refund(WordHintRecord::Hint::Kind kind);
  bool rebar(std::vector<std::string>& saved, const std::vector<std::string>& answerLetters,
             const std::vector<std::string>& barred) const;
  std::optional<WordHintRecord> savedRecordFor(const std::vector<std::string>& answerLetters) const;
  std::optional<WordHintRecord> record_;  // the hints of the level on screen
};

}  // namespace mg
