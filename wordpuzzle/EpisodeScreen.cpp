/*
 * Builds the episode list over many frames, scrolls it to the player's progress and opens the
 * level window for a chosen episode. The list grows together with allEpisodeInfo, whose size tells
 * an interrupted build where to go on: with 5 entries stored, the next one is episode 6.
 * isInitialized turns true only after the loop, and until then a reopened window resumes building
 * instead of scrolling.
 */
#include "wordpuzzle/EpisodeScreen.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Box.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/EpisodeContent.h"
#include "wordpuzzle/LevelScreen.h"
#include "wordpuzzle/WordPuzzleText.h"

namespace mg {

EpisodeScreen& EpisodeScreen::Instance() { return InstanceOnWindow(); }

void EpisodeScreen::onStart() {
  // Lets onEnable tell a reopening from the very first enabling, when the build is still left to
  // this method.
  started_ = true;
  startSequence("InitializeEpisodeScreen");
}

void EpisodeScreen::onEnable() {
  if (isInitialized) {
    SetScrollPosition();
  } else if (started_ && !isSequenceRunning("InitializeEpisodeScreen")) {
    // Closed while the list was being built: the build ended with the window; go on.
    startSequence("InitializeEpisodeScreen");
  }
}

Sequence EpisodeScreen::InitializeEpisodeScreen() {
  co_await waitSeconds(0.4);
  const int total = UIController::Instance().totalEpisodes;
  // Starts after the entries already built, should an earlier build have been cut short.
  for (int n = static_cast<int>(allEpisodeInfo.size()) + 1; n <= total; ++n) {
    if (!episodeContentTemplate || !episodeScroll) {
      Log::error("EpisodeScreen: no entry template or list; the episode list stays empty");
      break;
    }
    SceneObject& entry = episodeContentTemplate->clone(*episodeScroll);
    if (auto* box = entry.get<Box>()) box->anchoredPosition = {0, 0};
    entry.setActive(true);
    entry.setName("episode-" + std::to_string(n));
    const std::string label = wordPuzzleText("txtEpisode");
    std::shared_ptr<LevelInfo> info = LevelInfo::load(runtime().assets(), n);
    // Stored even when null: skipping it would shift later episodes to the wrong index and make a
    // resumed build repeat a number.
    allEpisodeInfo.push_back(info);
    // With no level found, SetEpisodeUI leaves the pictures alone but still sets the label and
    // number.
    const Level* first = info ? info->findLevel("1") : nullptr;
    if (auto* content = entry.get<EpisodeContent>()) content->SetEpisodeUI(n, label + " " + std::to_string(n), first);
    // If closing the window ends the build here, the entry and its info are both in place, so
    // resuming neither repeats nor skips an episode.
    co_await nextPhysicsStep();
  }
  if (txtLoading) txtLoading->setActive(false);
  if (episodeScroll) episodeScroll->setActive(true);
  isInitialized = true;
  // The scroll range depends on the height of the filled list, so it is measured only after the
  // last entry.
  callLater("SetScrollPositionOnStartup", 0.1);
}

// The range is how far the list sticks out of its area: a list 2000 high in an area of 1200 can
// scroll by 800. A negative result is possible here and is dealt with in SetScrollPosition.
void EpisodeScreen::SetScrollPositionOnStartup() {
  if (!episodeScroll) return;
  const auto* content = episodeScroll->get<Box>();
  const auto* area = episodeScroll->parent() ? episodeScroll->parent()->get<Box>() : nullptr;
  if (content && area)
    maxAllowedScroll = static_cast<int>(content->size().y) - static_cast<int>(area->size().y);
  SetScrollPosition();
}

void EpisodeScreen::SetScrollPosition() {
  auto* content = episodeScroll ? episodeScroll->get<Box>() : nullptr;
  if (!content) return;
  // With the default row height of 220, episode 1 asks for 220 * 0 + 30 = 30 and episode 4 for
  // 690; a range of 500 would cut the latter to 500.
  const int p = UIController::Instance().currentProgressEpisode;
  // A list shorter than its area has nothing to scroll: the top bound never goes below 0.
  const int y = std::clamp(rowHeight * (p - 1) + 30, 0, std::max(0, maxAllowedScroll));
  content->anchoredPosition = {0, static_cast<float>(y)};
}

void EpisodeScreen::OnCloseButtonPressed() {
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  UIExtentions::Deactivate(&object());
}

void EpisodeScreen::OpenLevelScreen(int episodeNumber) {
  SceneObject* window = UIController::Instance().levelScreen;
  UIExtentions::Activate(window);
  auto* levels = window ? window->get<LevelScreen>() : nullptr;
  if (!levels) return;
  // Episode n sits at index n - 1. The range test keeps zero, negative numbers and episodes not
  // yet built from reading outside the list; they get a null info, and the level window is still
  // prepared.
  const bool known = episodeNumber >= 1 && static_cast<size_t>(episodeNumber) <= allEpisodeInfo.size();
  const LevelInfo* info = known ? allEpisodeInfo[static_cast<size_t>(episodeNumber - 1)].get() : nullptr;
  if (!info) Log::warning("EpisodeScreen: episode " + std::to_string(episodeNumber) + " was not read; its levels show no pictures");
  levels->PrepareLevelScreen(episodeNumber, info);
}

// startSequence and callLater refer to these methods by name, so a renamed entry must be changed
// in those calls too.
const MethodTable& EpisodeScreen::methods() const {
  static const MethodTable t = MethodTable()
                                   .sequence("InitializeEpisodeScreen", &EpisodeScreen::InitializeEpisodeScreen)
                                   .call("SetScrollPositionOnStartup", &EpisodeScreen::SetScrollPositionOnStartup)
                                   .call("SetScrollPosition", &EpisodeScreen::SetScrollPosition)
                                   .call("OnCloseButtonPressed", &EpisodeScreen::OnCloseButtonPressed);
  return t;
}

}  // namespace mg
