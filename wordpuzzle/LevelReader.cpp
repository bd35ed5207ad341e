/*
 * Sets up the word level that the UI controller names as current. The loaded episode is reused
 * while its number stays current; the level found in it gets the answer for the current language,
 * then the picture grid, the letter tray and the answer slots are prepared from it. A level that
 * is missing or whose answer cannot fit the tray is refused before any of them is touched. Hints
 * bought earlier are not replayed here: InputPanel::replayHints needs both tray and slots, so it
 * belongs after ReadLevel.
 */
#include "wordpuzzle/LevelReader.h"

#include "engine/Log.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "shell/UIController.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"
#include "wordpuzzle/InputPanel.h"
#include "wordpuzzle/PuzzleGrid.h"

namespace mg {

void LevelReader::LoadLevelInfoData() {
  const int episode = UIController::Instance().currentEpisode;
  if (currentEpisodeInfo && currentEpisodeInfo->episodeNumber == episode) return;
  // A failed load leaves this null, so the next read tries again; the counter below includes
  // failed tries.
  currentEpisodeInfo = LevelInfo::load(runtime().assets(), episode);
  ++episodeLoads_;
}

std::shared_ptr<Level> LevelReader::ReadLevel() {
  LoadLevelInfoData();
  const UIController& ui = UIController::Instance();
  const std::string number = std::to_string(ui.currentLevel);
  Level* level = currentEpisodeInfo ? currentEpisodeInfo->findLevel(number) : nullptr;
  if (!level) {
    Log::warning("LevelReader: episode " + std::to_string(ui.currentEpisode) + " has no level \"" + number +
                 "\"; nothing to play");
    return nullptr;
  }

  const std::string code = LocalizationManager::Instance().getCurrentLanguageCode();
  const LocalizedAnswer* localized = level->answerFor(code);
  if (!localized) {
    // Content error: play the English answer (or the record's own) rather than no level.
    localized = level->answerFor("EN");
    Log::warning("LevelReader: level " + number + " of episode " + std::to_string(ui.currentEpisode) +
                 " has no answer for \"" + code + "\"; " + (localized ? "the EN answer" : "the record's answer") +
                 " is played");
  }
  if (localized) level->answer = localized->answer;
  const std::string upper = toUpperText(level->answer);
  const size_t letters = splitLetters(upper).size();
  // Alternatives fill the same slots: one of another length could never be entered.
  level->alsoAccepted.clear();
  std::vector<std::string> alsoUpper;
  for (const std::string& word : localized ? localized->alsoAccepted : std::vector<std::string>{}) {
    if (splitLetters(word).size() != letters) {
      Log::warning("LevelReader: level " + number + " of episode " + std::to_string(ui.currentEpisode) +
                   ": the alternative " + word + " does not fit the answer's slots; ignored");
      continue;
    }
    // The level keeps the spelling of the content, while the tray works in upper case and gets the
    // other list.
    level->alsoAccepted.push_back(word);
    alsoUpper.push_back(toUpperText(word));
  }
  GamePlay& play = GamePlay::Instance();
  // Without an input panel the size is 0, so any answer is refused below; the unchecked use of
  // play.inputPanel further down relies on that.
  const size_t traySize = play.inputPanel ? play.inputPanel->puzzleCharaterButtons.size() : 0;
  if (letters == 0 || letters > traySize) {
    Log::error("LevelReader: level " + number + " of episode " + std::to_string(ui.currentEpisode) + " has an answer of " +
               std::to_string(letters) + " letters for a tray of " + std::to_string(traySize) + "; nothing to play");
    return nullptr;
  }

  if (puzzleGrid) puzzleGrid->PreparePuzzleGrid(level->allPictures);
  play.inputPanel->PrepareInputPanel(upper, alsoUpper, localized ? toUpperText(localized->notInTray) : std::string());
  if (play.answerPanel) {
    if (!play.answerPanel->object().activeSelf()) play.answerPanel->object().setActive(true);
    play.answerPanel->PrepareAnswerPanel(static_cast<int>(letters));
  }
  // Shares ownership of the whole episode while pointing at one level in it, so the level stays
  // valid after currentEpisodeInfo moves to another episode.
  return std::shared_ptr<Level>(currentEpisodeInfo, level);
}

Sequence LevelReader::UnloadLevel() { co_await waitSeconds(0.05); }

const MethodTable& LevelReader::methods() const {
  static const MethodTable t = MethodTable().sequence("UnloadLevel", &LevelReader::UnloadLevel);
  return t;
}

}  // namespace mg
