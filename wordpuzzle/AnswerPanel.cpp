/*
 * Builds a row of letter slots by cloning one template, then lets the word-puzzle controller fill,
 * read and check it. The count form records its slots in answerChars, in row order, and the
 * queries and animations walk that list. The text form only shows letters and records none, so its
 * tiles are unknown to holds().
 */
#include "wordpuzzle/AnswerPanel.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Box.h"
#include "localization/TextCase.h"
#include "wordpuzzle/AnswerChar.h"
#include "wordpuzzle/GamePlay.h"

namespace mg {

void AnswerPanel::onCreate() { answerPanel = &object(); }

// Eight slots of 110 take 880 units; nine get 880 / 9 = 97 each and twelve get 73, so the summed
// widths stay within 880.
float AnswerPanel::slotSize(int slots) { return slots < 9 ? 110.0f : static_cast<float>(880 / std::max(slots, 1)); }

namespace {

// Destroys the panel's children and clones n slots from the template.
std::vector<AnswerChar*> buildSlots(SceneObject& panel, SceneObject* templ, int n, bool countForm) {
  // destroy() takes effect at the end of the frame, so the child count stays put during this loop,
  // and the old slots are still children while the new ones are added.
  for (size_t i = 0; i < panel.childCount(); ++i) panel.child(i).destroy();
  std::vector<AnswerChar*> slots;
  if (!templ) {
    Log::error("AnswerPanel: no slot template; no slots built");
    return slots;
  }
  const float size = AnswerPanel::slotSize(n);
  // The template itself is resized before the loop, so the clones come out at the right size.
  if (auto* box = templ->get<Box>()) box->sizeDelta = {size, size};
  for (int i = 0; i < n; ++i) {
    SceneObject& slot = templ->clone(panel);
    auto* answerChar = slot.get<AnswerChar>();
    if (countForm) {
      if (auto* box = slot.get<Box>()) box->anchoredPosition = {0, 0};
      if (answerChar) answerChar->characterId = i;
    }
    slot.setActive(true);
    slot.setName("btn-char-" + std::to_string(i));
    // Null when the template has no AnswerChar; it is kept so that index i still means slot i, and
    // both callers test for it.
    slots.push_back(answerChar);
  }
  return slots;
}

}  // namespace

void AnswerPanel::PrepareAnswerPanel(int answerCharacters) {
  answerChars.clear();
  SceneObject& panel = answerPanel ? *answerPanel : object();
  // A negative count is treated as zero and gives an empty row.
  for (AnswerChar* slot : buildSlots(panel, answerButtonTemplate, std::max(answerCharacters, 0), true))
    if (slot) answerChars.push_back(slot);
}

void AnswerPanel::PrepareAnswerPanel(const std::string& answer) {
  const auto letters = splitLetters(answer);
  SceneObject& panel = answerPanel ? *answerPanel : object();
  const auto slots = buildSlots(panel, answerButtonTemplate, static_cast<int>(letters.size()), false);
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i]) slots[i]->SetChacter(letters[i], static_cast<int>(i));
}

// Searches in row order, so a tapped letter goes to the first gap, even one left by a letter taken
// back from the middle.
AnswerChar* AnswerPanel::GetEmptyChar() const {
  for (AnswerChar* slot : answerChars)
    if (slot->isEmpty()) return slot;
  return nullptr;
}

// A row without slots also counts as full, since no empty slot is found in it.
bool AnswerPanel::isAnswerPanelFull() const { return GetEmptyChar() == nullptr; }

// Empty slots are skipped, not padded: C, a gap and T read as "CT". The string therefore matches
// the slots by position only when the row is full.
std::string AnswerPanel::GetAnswerString() const {
  std::string s;
  for (const AnswerChar* slot : answerChars)
    if (auto c = slot->GetCharacter()) s += *c;
  return s;
}

std::vector<AnswerChar*> AnswerPanel::GetAllEmptyChar() const {
  std::vector<AnswerChar*> out;
  for (AnswerChar* slot : answerChars)
    if (slot->isEmpty()) out.push_back(slot);
  return out;
}

std::vector<AnswerChar*> AnswerPanel::GetAllWrongAnswerInputs() const {
  const auto& level = GamePlay::thisLevel;
  // Without a level there is nothing to compare with, so no slot is reported, not even an empty
  // one.
  if (!level) return {};
  return wrongAgainst(toUpperText(level->answer));
}

std::vector<AnswerChar*> AnswerPanel::wrongAgainst(const std::string& upperAnswer) const {
  const auto letters = splitLetters(upperAnswer);
  std::vector<AnswerChar*> out;
  // Only positions that both the answer and the panel have.
  const size_t n = std::min(letters.size(), answerChars.size());
  for (size_t i = 0; i < n; ++i) {
    AnswerChar* slot = answerChars[i];
    const auto c = slot->GetCharacter();
    // For the answer "CAT" and slots holding C, O and nothing, the second and third slots are
    // returned.
    if (!c || toUpperText(*c) != letters[i]) out.push_back(slot);
  }
  return out;
}

void AnswerPanel::OnWrongAnswerEntered() {
  AudioController::Instance().PlayWrongAnswerSound();
  for (AnswerChar* slot : answerChars) slot->PlayWrongAnswerAnimation();
}

void AnswerPanel::ResetWrongAnswer() {
  for (AnswerChar* slot : answerChars) slot->ResetWrongAnswerAnimation();
}

void AnswerPanel::Clear() {
  SceneObject& panel = answerPanel ? *answerPanel : object();
  for (size_t i = 0; i < panel.childCount(); ++i) panel.child(i).destroy();
  // The slots are gone at the end of the frame; keeping pointers to them would dangle.
  answerChars.clear();
}

bool AnswerPanel::holds(const AnswerChar* slot) const {
  return slot && std::find(answerChars.begin(), answerChars.end(), slot) != answerChars.end();
}

}  // namespace mg
