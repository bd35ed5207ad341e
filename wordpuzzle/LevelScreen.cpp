/*
 * Fills one episode's level list from the player's progress, then scrolls it to the current level.
 * PrepareLevelScreen sets up the slots and shows the content root, and SetScrollPosition follows
 * 0.1 s later, using the scroll range that onStart measured. Picking a level hides the episode
 * screen and this one around the load call.
 */
#include "wordpuzzle/LevelScreen.h"

#include "wordpuzzle/WordPuzzleText.h"

#include "localization/TextCase.h"

#include "engine/ui/Label.h"

#include <algorithm>
#include <charconv>

#include "engine/SceneObject.h"
#include "engine/ui/Box.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/LevelContent.h"
#include "wordpuzzle/LevelInfo.h"

namespace mg {

namespace {

int boxHeight(const SceneObject* o) {
  const Box* box = o ? o->get<Box>() : nullptr;
  return box ? static_cast<int>(box->size().y) : 0;
}

}  // namespace

void LevelScreen::onStart() { maxAllowedScroll = boxHeight(levelContentScroll) - boxHeight(levelContentRoot); }

void LevelScreen::onDisable() {
  if (levelContentRoot) levelContentRoot->setActive(false);
}

void LevelScreen::PrepareLevelScreen(int _episodeNumber, const LevelInfo* episodeInfo) {
  const UIController& ui = UIController::Instance();
  const int pE = ui.currentProgressEpisode;
  const int pL = ui.currentProgressLevel;
  episodeNumber = _episodeNumber;
  if (txtTitle) txtTitle->text = toUpperText(wordPuzzleText("txtEpisode") + " " + std::to_string(episodeNumber));
  int k = 1;
  // A null slot still advances k, so a slot's place in allLevels fixes its level number.
  for (LevelContent* slot : allLevels) {
    if (slot) {
      slot->SetLevelUI(episodeInfo ? episodeInfo->findLevel(std::to_string(k)) : nullptr);
      // In an episode already passed every slot gets false, false. Otherwise, with progress at
      // level 3, slots 1 and 2 get false, false, slot 3 gets false, true and slots from 4 on get
      // true, false.
      if (episodeNumber < pE)
        slot->InitializeLevel(false, false);
      else if (pL < k)
        slot->InitializeLevel(true, false);
      else
        slot->InitializeLevel(false, k == pL);
    }
    ++k;
  }
  if (levelContentRoot) levelContentRoot->setActive(true);
  callLater("SetScrollPosition", 0.1);
}

void LevelScreen::SetScrollPosition() {
  auto* content = levelContentScroll ? levelContentScroll->get<Box>() : nullptr;
  if (!content) return;
  const UIController& ui = UIController::Instance();
  // The floor of 0 also keeps the clamp below valid, as its upper bound may not be under its lower
  // one.
  const int top = std::max(0, maxAllowedScroll);  // a list that fits has nothing to scroll
  // With rowHeight 175 and progress at level 4 this is 175 * 3 + 20 = 545, cut to top if the list
  // is shorter.
  const int y = episodeNumber < ui.currentProgressEpisode
                    ? top
                    : std::clamp(rowHeight * (ui.currentProgressLevel - 1) + 20, 0, top);
  content->anchoredPosition = {0, static_cast<float>(y)};
}

int LevelScreen::levelFromName(const std::string& name) {
  std::string rest = name;
  const std::string prefix = "Level-";
  for (size_t at; (at = rest.find(prefix)) != std::string::npos;) rest.erase(at, prefix.size());
  int value = 0;
  const char* first = rest.data();
  const char* last = rest.data() + rest.size();
  // from_chars accepts a minus but no plus, so a plus is skipped by hand.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // Trailing characters, as in "12a", and numbers too large for int also give 0.
  if (error != std::errc() || end != last || first == last) return 0;
  return value;
}

void LevelScreen::OnLevelSelected(SceneObject* levelContent) {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIController& ui = UIController::Instance();
  UIExtentions::Deactivate(ui.episodeScreen);
  const int n = levelContent ? levelFromName(levelContent->name()) : 0;
  ui.LoadSelectedLevel(episodeNumber, n);
  UIExtentions::Deactivate(&object());
}

void LevelScreen::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

const MethodTable& LevelScreen::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("SetScrollPosition", &LevelScreen::SetScrollPosition)
                                   .call("OnCloseButtonPressed", &LevelScreen::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
