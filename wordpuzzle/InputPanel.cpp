#include "wordpuzzle/InputPanel.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "economy/CurrencyManager.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/PushButton.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputChar.h"
#include "wordpuzzle/TrayAlphabet.h"

namespace mg {

namespace {

// Sets the click state and the look together; without an AlphaGroup only the click state changes.
void setRemoveButton(PushButton* button, bool usable) {
  if (!button) return;
  button->interactable = usable;
  if (auto* group = button->object().get<AlphaGroup>()) group->alpha = usable ? 1.0f : 0.7f;
}

}  // namespace

InputPanel::InputPanel() : characterSet(trayAlphabet("EN")) {}

// The answer's letters in order, then each letter an alternative needs more often than
// the answer and the alternatives before it hold: the fewest letters that spell them all.
std::vector<std::string> InputPanel::lettersOfEveryAnswer() const {
  std::vector<std::string> letters = splitLetters(thisLevelAnswer);
  for (const std::string& word : alsoAccepted) {
    std::vector<std::string> left = letters;
    for (const std::string& c : splitLetters(word)) {
      auto it = std::find(left.begin(), left.end(), c);
      if (it != left.end()) left.erase(it);
      else letters.push_back(c);
    }
  }
  return letters;
}

void InputPanel::PrepareInputPanel(const std::string& answer, const std::vector<std::string>& alsoAcceptedAnswers,
                                   const std::string& notInTray) {
  thisLevelAnswer = answer;
  alsoAccepted = alsoAcceptedAnswers;
  useAlphabetOf(LocalizationManager::Instance().getCurrentLanguageCode());
  // Hints bought for an earlier deal are replayed from their record, not run on this one.
  cancelCall("RevealLetter");
  cancelCall("RemoveExtraLetters");
  std::vector<std::string> letters = lettersOfEveryAnswer();
  const size_t n = puzzleCharaterButtons.size();
  if (letters.size() > n)
    Log::error("InputPanel: an answer of " + std::to_string(letters.size()) + " letters does not fit a tray of " +
               std::to_string(n));
  const std::vector<std::string> barred = splitLetters(notInTray);
  record_ = savedRecordFor(letters);
  if (record_) {
    // The tray the hints were bought on, its fillers barred since then swapped in place.
    if (rebar(record_->tray, letters, barred)) saveRecord();
    letters = record_->tray;
  } else {
    UIExtentions::Shuffle(characterSet);
    // Fillers from position L of the shuffled set on, past the barred letters; the set is
    // walked round once, so a long bar still finds every letter it allows.
    const size_t start = letters.size(), count = characterSet.size();
    for (size_t k = 0; k < count && letters.size() < n; ++k) {
      const std::string& c = characterSet[(start + k) % count];
      if (std::find(barred.begin(), barred.end(), c) == barred.end()) letters.push_back(c);
    }
    if (runtime().store().hasKey(GamePlay::kHelpShownKey)) UIExtentions::Shuffle(letters);
  }
  for (size_t j = 0; j < n; ++j) {
    InputChar* button = puzzleCharaterButtons[j];
    if (!button) continue;
    if (j < letters.size() && !letters[j].empty()) {
      button->SetChacter(letters[j]);
    } else {
      button->defaultChar.reset();
      button->SetEmpty();
    }
    button->Activate();
  }
  setRemoveButton(btnRemoveLetters, true);
}

// A filler of a saved tray that is barred now becomes an allowed letter the tray lacks (or
// an empty button), on the same button: the answers' letters and the buttons the hints
// used stay where they were, and no near miss can be spelled from a restored deal.
bool InputPanel::rebar(std::vector<std::string>& saved, const std::vector<std::string>& answerLetters,
                       const std::vector<std::string>& barred) const {
  auto contains = [](const std::vector<std::string>& v, const std::string& c) {
    return std::find(v.begin(), v.end(), c) != v.end();
  };
  std::vector<std::string> needed = answerLetters;
  bool changed = false;
  for (std::string& c : saved) {
    auto it = std::find(needed.begin(), needed.end(), c);
    if (it != needed.end()) {
      needed.erase(it);
      continue;
    }
    if (c.empty() || !contains(barred, c)) continue;
    std::string instead;
    for (const std::string& letter : characterSet)
      if (!contains(barred, letter) && !contains(saved, letter)) {
        instead = letter;
        break;
      }
    c = instead;
    changed = true;
  }
  return changed;
}

// The fillers follow the language; the set is rebuilt only when the language changed, so
// one language's deals keep drawing from the same, reshuffled list.
void InputPanel::useAlphabetOf(const std::string& languageCode) {
  if (languageCode == alphabetLanguage_) return;
  alphabetLanguage_ = languageCode;
  characterSet = trayAlphabet(languageCode);
}

InputChar* InputPanel::buttonWithId(int characterId) const {
  for (InputChar* button : puzzleCharaterButtons)
    if (button && button->characterId == characterId) return button;
  return nullptr;
}

void InputPanel::ResetInputChar(int characterId) {
  if (InputChar* button = buttonWithId(characterId)) button->ResetCharacter();
}

void InputPanel::setTrayColour(Color colour) {
  const auto& level = GamePlay::thisLevel;
  if (!level) return;
  // Colours as many buttons from the front as the answer has letters. These are the answer's own
  // buttons only while the deal is unshuffled, as it is before the tutorial is completed.
  const size_t count = splitLetters(level->answer).size();
  for (size_t i = 0; i < count && i < puzzleCharaterButtons.size(); ++i) {
    InputChar* button = puzzleCharaterButtons[i];
    if (!button || button->object().childCount() == 0) continue;
    if (auto* label = button->object().child(0).get<Label>()) label->color = colour;
  }
}

void InputPanel::HightlightForHelp() { setTrayColour(textHighlightColor); }
void InputPanel::ResetHelp() { setTrayColour(textDefaultColor); }

void InputPanel::OnRevealLetterButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  OpenRevealLetterOffer();
}

void InputPanel::OnRemoveExtraLetterButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  OpenRemoveLettersOffer();
}

void InputPanel::OpenRevealLetterOffer() {
  if (!GamePlay::thisLevel) {
    Log::warning("InputPanel: no level is being played; the reveal offer stays closed");
    return;
  }
  UIExtentions::Activate(UIController::Instance().revealLetterPopup);
}

void InputPanel::OpenRemoveLettersOffer() {
  if (!GamePlay::thisLevel) {
    Log::warning("InputPanel: no level is being played; the remove offer stays closed");
    return;
  }
  UIExtentions::Activate(UIController::Instance().removeLettersPopup);
}

// A hint is recorded when it is paid for, before its delay: a new deal or a relaunch in
// between still gives the player what was bought.
void InputPanel::RevealLetterAfterDelay(float delay) {
  notePurchase(WordHintRecord::Hint::Kind::Reveal);
  callLater("RevealLetter", delay);
}

void InputPanel::RemoveExtraLettersAfterDelay(float delay) {
  notePurchase(WordHintRecord::Hint::Kind::Remove);
  callLater("RemoveExtraLetters", delay);
}

void InputPanel::notePurchase(WordHintRecord::Hint::Kind kind) {
  const UIController& ui = UIController::Instance();
  if (!record_ || !record_->isFor(ui.currentEpisode, ui.currentLevel)) {
    record_ = WordHintRecord{};
    record_->episode = ui.currentEpisode;
    record_->level = ui.currentLevel;
    for (const InputChar* button : puzzleCharaterButtons)
      record_->tray.push_back(button ? button->GetCharacter().value_or("") : "");
  }
  record_->hints.push_back({kind});
  record_->save(runtime().store(), alphabetLanguage_);
}

WordHintRecord::Hint* InputPanel::pendingHint(WordHintRecord::Hint::Kind kind) {
  if (!record_) return nullptr;
  for (auto& h : record_->hints)
    if (h.kind == kind && !h.done) return &h;
  return nullptr;
}

void InputPanel::saveRecord() {
  if (record_) record_->save(runtime().store(), alphabetLanguage_);
}

// A paid hint that cannot act (the level was solved inside its delay, nothing is left to
// reveal) gives the coins back.
void InputPanel::refund(WordHintRecord::Hint::Kind kind) {
  auto* hint = pendingHint(kind);
  if (!hint) return;
  StoreAction giveBack(runtime().store());  // the hint leaves the record as its coins come back
  record_->hints.erase(record_->hints.begin() + (hint - record_->hints.data()));
  saveRecord();
  CurrencyManager& wallet = CurrencyManager::Instance();
  const bool reveal = kind == WordHintRecord::Hint::Kind::Reveal;
  wallet.ReturnCoins(reveal ? wallet.revealLetterCoinPrice : wallet.removeExtraLetterCoinPrice);
  Log::info(std::string("InputPanel: the ") + (reveal ? "reveal" : "remove") + " hint could not act; its coins are refunded");
}

void InputPanel::OnLevelSolved() {
  cancelCall("RevealLetter");
  cancelCall("RemoveExtraLetters");
  while (pendingHint(WordHintRecord::Hint::Kind::Reveal)) refund(WordHintRecord::Hint::Kind::Reveal);
  while (pendingHint(WordHintRecord::Hint::Kind::Remove)) refund(WordHintRecord::Hint::Kind::Remove);
  const UIController& ui = UIController::Instance();
  if (record_ && record_->isFor(ui.currentEpisode, ui.currentLevel)) WordHintRecord::erase(runtime().store(), alphabetLanguage_);
  record_.reset();
}

std::optional<WordHintRecord> InputPanel::savedRecordFor(const std::vector<std::string>& answerLetters) const {
  auto record = WordHintRecord::load(runtime().store(), alphabetLanguage_);
  const UIController& ui = UIController::Instance();
  if (!record || !record->isFor(ui.currentEpisode, ui.currentLevel)) return std::nullopt;
  // The tray must still hold the answer (the content may have changed since).
  std::vector<std::string> left = record->tray;
  bool fits = left.size() == puzzleCharaterButtons.size();
  for (const std::string& c : answerLetters) {
    auto it = std::find(left.begin(), left.end(), c);
    if (it == left.end()) fits = false;
    else left.erase(it);
  }
  if (!fits) {
    Log::warning("InputPanel: the stored hints do not fit level " + std::to_string(ui.currentLevel) + "; dealt afresh");
    return std::nullopt;
  }
  return record;
}

void InputPanel::replayHints() {
  if (!record_) return;
  AnswerPanel* panel = GamePlay::Instance().answerPanel;
  const auto answer = splitLetters(thisLevelAnswer);
  const std::vector<WordHintRecord::Hint> hints = record_->hints;
  for (const auto& h : hints) {
    if (h.kind == WordHintRecord::Hint::Kind::Remove) {
      if (h.done) removeExtra();
      else RemoveExtraLetters();
      continue;
    }
    if (!h.done) {
      RevealLetter();
      continue;
    }
    InputChar* button = buttonWithId(h.button);
    AnswerChar* slot = panel && h.slot >= 0 && static_cast<size_t>(h.slot) < panel->answerChars.size()
                           ? panel->answerChars[static_cast<size_t>(h.slot)]
                           : nullptr;
    if (!button || !slot || static_cast<size_t>(h.slot) >= answer.size() ||
        button->GetCharacter() != answer[static_cast<size_t>(h.slot)]) {
      Log::warning("InputPanel: a stored reveal does not fit the tray; skipped");
      continue;
    }
    place(slot, button, answer[static_cast<size_t>(h.slot)]);
  }
  if (panel && panel->isAnswerPanelFull()) GamePlay::Instance().VerifyAnswer();
}

// The button whose dealt letter goes into `target`: one still in the tray if there is
// one, else one whose letter sits in a slot that is wrong, else in any tappable slot.
InputChar* InputPanel::buttonToReveal(const std::string& letter, const AnswerChar* target) const {
  // Used without a null check: RevealLetter, the caller, has already made sure that the panel
  // exists.
  const AnswerPanel* panel = GamePlay::Instance().answerPanel;
  const auto answer = splitLetters(thisLevelAnswer);
  auto slotOf = [&](const InputChar* button) -> const AnswerChar* {
    for (const AnswerChar* s : panel->answerChars)
      if (s != target && !s->isEmpty() && s->inputCharacterId == button->characterId) return s;
    return nullptr;
  };
  InputChar* inWrongSlot = nullptr;
  InputChar* inSlot = nullptr;
  for (InputChar* button : puzzleCharaterButtons) {
    if (!button || button->GetCharacter() != letter) continue;
    if (!button->isEmpty()) return button;
    const AnswerChar* s = slotOf(button);
    // Skips buttons whose letter is in no slot, such as removed ones, and letters in locked slots,
    // which earlier reveals put there.
    if (!s || !s->isInteractable()) continue;
    const auto id = static_cast<size_t>(s->characterId);
    // A negative id turns into a huge size_t and so counts as wrong too. Example: for APPLE with
    // slot 2 as target and both P buttons used, the P in slot 3 is wrong (L belongs there) and is
    // taken before the correct P in slot 1.
    const bool wrong = id >= answer.size() || toUpperText(*s->GetCharacter()) != answer[id];
    if (wrong && !inWrongSlot) inWrongSlot = button;
    if (!inSlot) inSlot = button;
  }
  return inWrongSlot ? inWrongSlot : inSlot;
}

void InputPanel::RevealLetter() {
  GamePlay& play = GamePlay::Instance();
  AnswerPanel* panel = play.answerPanel;
  if (!GamePlay::thisLevel || !panel || play.isLevelSolved()) {
    Log::warning("InputPanel: no level to reveal a letter in");
    return;
  }
  const bool full = panel->isAnswerPanelFull();
  const auto candidates = full ? panel->GetAllWrongAnswerInputs() : panel->GetAllEmptyChar();
  if (candidates.empty()) return refund(WordHintRecord::Hint::Kind::Reveal);
  AnswerChar* slot = candidates[static_cast<size_t>(RandomSource::current().range(0, static_cast<int>(candidates.size())))];
  const auto answer = splitLetters(thisLevelAnswer);
  if (slot->characterId < 0 || static_cast<size_t>(slot->characterId) >= answer.size())
    return refund(WordHintRecord::Hint::Kind::Reveal);
  const std::string c = answer[static_cast<size_t>(slot->characterId)];
  InputChar* button = buttonToReveal(c, slot);
  if (!button) {
    Log::warning("InputPanel: no tray button holds the letter " + c + "; nothing revealed");
    return refund(WordHintRecord::Hint::Kind::Reveal);
  }
  // What the hint revealed is stored with the win it may complete.
  StoreAction reveal(runtime().store());
  if (auto* hint = pendingHint(WordHintRecord::Hint::Kind::Reveal)) {
    *hint = {WordHintRecord::Hint::Kind::Reveal, true, slot->characterId, button->characterId};
    saveRecord();
  }
  place(slot, button, c);
  AudioController::Instance().PlayReveaLetterSound();
  if (panel->isAnswerPanelFull()) play.VerifyAnswer();
}

void InputPanel::place(AnswerChar* slot, InputChar* button, const std::string& c) {
  AnswerPanel* panel = GamePlay::Instance().answerPanel;
  // The wrong letter the revealed one replaces goes back to its tray button, and a slot
  // holding the chosen button's letter gives it up: no letter is lost, no two slots
  // share a button.
  if (!slot->isEmpty()) {
    ResetInputChar(slot->inputCharacterId);
    slot->ResetCharacter();
  }
  for (AnswerChar* other : panel->answerChars)
    if (other != slot && !other->isEmpty() && other->inputCharacterId == button->characterId) other->ResetCharacter();
  button->SetEmpty();
  slot->SetChacter(c, button->characterId);
  slot->SetInteractable(false);
  if (SceneObject* ring = slot->object().childNamed("ring-reveal")) ring->setActive(true);
}

void InputPanel::RemoveExtraLetters() {
  if (!GamePlay::thisLevel || thisLevelAnswer.empty() || GamePlay::Instance().isLevelSolved()) {
    Log::warning("InputPanel: no level to remove letters from");
    return;
  }
  if (auto* hint = pendingHint(WordHintRecord::Hint::Kind::Remove)) {
    hint->done = true;
    saveRecord();
  }
  removeExtra();
  AudioController::Instance().PlayRemoveLetterSound();
}

void InputPanel::removeExtra() {
  std::vector<InputChar*> keep;
  for (const std::string& c : lettersOfEveryAnswer()) {
    for (InputChar* button : puzzleCharaterButtons) {
      if (!button || button->GetCharacter() != c) continue;
      if (std::find(keep.begin(), keep.end(), button) != keep.end()) continue;
      keep.push_back(button);
      break;
    }
  }
  for (InputChar* button : puzzleCharaterButtons) {
    if (!button || std::find(keep.begin(), keep.end(), button) != keep.end()) continue;
    button->SetEmpty();
    button->Deactivate();
  }
  setRemoveButton(btnRemoveLetters, false);
}

// The names passed to callLater must match entries here; renaming one side alone would break the
// delayed hints.
const MethodTable& InputPanel::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("RevealLetter", &InputPanel::RevealLetter)
                                   .call("RemoveExtraLetters", &InputPanel::RemoveExtraLetters)
                                   .call("OnRevealLetterButtonPressed", &InputPanel::OnRevealLetterButtonPressed)
                                   .call("OnRemoveExtraLetterButtonPressed", &InputPanel::OnRemoveExtraLetterButtonPressed);
  return t;
}

}  // namespace mg
