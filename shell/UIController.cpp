#include "shell/UIController.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapShield.h"
#include "localization/LocalizationManager.h"
#include "shell/CommonPopup.h"
#include "shell/InputManager.h"
#include "shell/UIExtentions.h"
#include "wordpuzzle/GamePlay.h"

namespace mg {

namespace {

constexpr double kCloseSeconds = 0.3;
constexpr double kQuitDelay = 0.5;
constexpr int kFrameRate = 60;

}  // namespace

// A name already on the stack keeps its place: with A, B on it, pushing A leaves B on top.
void UIController::Push(const std::string& screenName) {
  if (std::find(screenStack.begin(), screenStack.end(), screenName) == screenStack.end())
    screenStack.push_back(screenName);
}

void UIController::Pop(const std::string& screenName) {
  auto it = std::find(screenStack.begin(), screenStack.end(), screenName);
  if (it != screenStack.end()) screenStack.erase(it);
}

std::string UIController::Peek() const { return screenStack.empty() ? std::string() : screenStack.back(); }

void UIController::ProcessBackButton(const std::string& currentScreen) {
  struct Row {
    const char* name;
    SceneObject* UIController::*window;
  };
  static constexpr Row closes[] = {
      {"Settings", &UIController::settingScreen},
      {"QuitGame", &UIController::quitGameScreen},
      {"GetMoreCoins", &UIController::getMoreCoinsPopup},
      {"LevelScreen", &UIController::levelScreen},
      {"RevealCharacterPopup", &UIController::revealLetterPopup},
      {"RemoveLettersPopup", &UIController::removeLettersPopup},
      {"SelectLanguage", &UIController::selectLanguageScreen},
      {"EpisodeScreen", &UIController::episodeScreen},
      {"CommonPopup", &UIController::commonPopup},
  };
  for (const Row& row : closes) {
    if (currentScreen == row.name) {
      UIExtentions::Deactivate(this->*row.window);
      return;
    }
  }
  // The windows the table above leaves out: a player expects back to do what the
  // window's own close or back button does (on level complete, Continue).
  struct Press {
    const char* name;
    SceneObject* UIController::*window;
    const char* button;
  };
  static constexpr Press presses[] = {
      {"DailyBonus", &UIController::dailyBonusPopup, "btnClose"},
      {"RememberScreen", &UIController::rememberScreen, "btnClose"},
      {"PuzzleScreen", &UIController::puzzleScreen, "btnClose"},
      {"SchulteScreen", &UIController::schulteScreen, "btnClose"},
      {"GameManagerScreen", &UIController::gameManagerScreen, "btnBack"},
      {"RefrashPopup", &UIController::refrashPopup, "btnClose"},
      {"SearchPopup", &UIController::searchPopup, "btnClose"},
      {"ViewPopup", &UIController::viewPopup, "btnClose"},
      {"ErrorPopup", &UIController::errorPopup, "btnClose"},
      {"ErrorNoStepPopup", &UIController::errorNoStepPopup, "btnClose"},
      {"SelectLevelPopup", &UIController::selectLevelPopup, "btnClose"},
      {"LevelComplete", &UIController::levelCompleteScreen, "btnContinue"},
      {"HowToCard", &UIController::howToCard, "btnClose"},
      {"Statistics", &UIController::statisticsScreen, "btnClose"},
  };
  for (const Press& row : presses) {
    if (currentScreen == row.name) {
      pressLeaveButton(this->*row.window, row.button);
      return;
    }
  }
  if (currentScreen == "HomeScreen") {
    UIExtentions::Activate(quitGameScreen);
  } else if (currentScreen == "GameScreen") {
    // The key has passed the gate already; the screen-leaving sequence starts directly.
    GamePlay::Instance().startSequence("DisableGamePlayScreen");
  }
}

// Presses the window's leave button as a tap would. The key has passed the touch gate;
// the button's handler asks the gate again, so the gate is handed back to it first and
// it closes the gate as its own tap would. A button that is off or not interactable
// ignores the key as it would ignore a tap.
void UIController::pressLeaveButton(SceneObject* window, const char* buttonName) {
  if (!window) return;
  SceneObject* found = window->find(buttonName);
  PushButton* button = found ? found->get<PushButton>() : nullptr;
  if (!button) {
    Log::warning("back key: \"" + window->name() + "\" has no button \"" + buttonName + "\"");
    return;
  }
  if (!found->activeInHierarchy() || !button->canBePressed()) return;
  InputManager::Instance().EnableTouch();
  button->click();
}

// A desktop program ends at once, as desktop programs do; only a phone app goes to the
// background, half a second later.
void UIController::QuitGame() {
  if (Platform::current().quitApplication()) return;
  callLater("QuitGameAfterDelay", kQuitDelay);
}

void UIController::QuitGameAfterDelay() { Platform::current().moveToBackground(); }

void UIController::OnLevelCompleted() {
  const std::string code = languageCode();
  KeyValueStore& store = runtime().store();
  // What the solved level earns: a first solve pays; a level solved again below the
  // progress does not, nor the last level once every episode has been finished.
  const int solved = levelsPerEpisode * (currentEpisode - 1) + currentLevel;
  const int furthest = levelsPerEpisode * (currentProgressEpisode - 1) + currentProgressLevel;
  const bool isLast = currentEpisode >= totalEpisodes && currentLevel >= levelsPerEpisode;
  const bool finishedBefore = store.getInt(finishedKey(code), 0) == 1;
  lastCompletionPays_ = solved >= furthest && !(isLast && finishedBefore);
  lastCompletionFinishedAll_ = isLast;
  solvedEpisode_ = currentEpisode;
  if (currentLevel < levelsPerEpisode) {
    currentLevel += 1;
  } else if (currentEpisode < totalEpisodes) {
    currentEpisode += 1;
    currentLevel = 1;
  }
  currentPlayingLevel = (currentEpisode - 1) * levelsPerEpisode + currentLevel;
  totalPlayedLevel = (currentProgressEpisode - 1) * levelsPerEpisode + currentProgressLevel;
  if (currentPlayingLevel > totalPlayedLevel) {
    currentProgressLevel = currentLevel;
    currentProgressEpisode = currentEpisode;
  }
  // The position and the reward the level-complete screen banks as it opens: one action.
  StoreAction level(store);
  store.setInt(episodeKey(code), currentProgressEpisode);
  store.setInt(levelKey(code), currentProgressLevel);
  completion_ = Completion::WordLevel;
  if (isLast) store.setInt(finishedKey(code), 1);
  showLevelComplete();
}

void UIController::OnGridLevelCompleted() {
  completion_ = Completion::GridLevel;
  showLevelComplete();
}

void UIController::showLevelComplete() {
  UIExtentions::Activate(levelCompleteScreen);
  AudioController::Instance().PlayLevelUpSound();
}

float UIController::unlockedShare() const {
  const int total = levelsPerEpisode * totalEpisodes;
  if (total <= 0) return 0;
  // Counts the level reached, solved or not: a new game gives 1/240, and episode 2, level 5 gives
  // 25/240.
  const int furthest = levelsPerEpisode * (currentProgressEpisode - 1) + currentProgressLevel;
  return (1.0f / static_cast<float>(total)) * static_cast<float>(furthest);
}

float UIController::solvedEpisodeShare() const {
  if (levelsPerEpisode <= 0) return 0;
  if (solvedEpisode_ < currentProgressEpisode) return 1;
  if (solvedEpisode_ > currentProgressEpisode) return 0;
  if (runtime().store().getInt(finishedKey(languageCode()), 0) == 1) return 1;
  return static_cast<float>(currentProgressLevel - 1) / static_cast<float>(levelsPerEpisode);
}

void UIController::ShowMessage(const std::string& title, const std::string& message) {
  UIExtentions::Activate(commonPopup);
  if (CommonPopup* popup = commonPopup ? commonPopup->get<CommonPopup>() : nullptr)
    popup->SetText(title, message);
  else
    Log::error("ShowMessage: the message popup has no CommonPopup; message \"" + message + "\" not shown");
}

void UIController::LoadSelectedLevel(int episodeNumber, int levelNumber) {
  // LoadLevel takes no arguments, so the position is set first. The furthest progress stays
  // untouched.
  currentEpisode = episodeNumber;
  currentLevel = levelNumber;
  currentPlayingLevel = levelsPerEpisode * (episodeNumber - 1) + levelNumber;
  GamePlay::Instance().LoadLevel();
}

void UIController::ClearCache() {
  Platform::current().releaseUnusedAssets();
  Platform::current().collectGarbage();
}

void UIController::OnLanguageChanged(const std::string& code) { loadProgress(code); }

// A language without saved keys starts at episode 1, level 1. The current position jumps to the
// furthest progress too.
void UIController::loadProgress(const std::string& code) {
  const KeyValueStore& store = runtime().store();
  currentProgressEpisode = store.getInt(episodeKey(code), 1);
  currentProgressLevel = store.getInt(levelKey(code), 1);
  currentEpisode = currentProgressEpisode;
  currentLevel = currentProgressLevel;
  currentPlayingLevel = totalPlayedLevel = levelsPerEpisode * (currentProgressEpisode - 1) + currentProgressLevel;
}

std::string UIController::languageCode() const { return LocalizationManager::Instance().currentLangCode; }

// From the moment a window starts closing it takes no taps: a second tap on the button
// that closed it (a second "Yes", a second "Continue") must not act twice.
Sequence UIController::DisableWindow(SceneObject* window) {
  const uint64_t ticket = ++nextTicket_;
  closing_.push_back({window, ticket});
  TapShield::set(*window, true);
  co_await waitSeconds(kCloseSeconds);
  auto it = std::find_if(closing_.begin(), closing_.end(), [&](const Closing& c) { return c.ticket == ticket; });
  if (it == closing_.end()) co_return;  // opened again meanwhile
  closing_.erase(it);
  window->setActive(false);
  TapShield::set(*window, false);
  Pop(window->name());
}

bool UIController::isClosing(const SceneObject* window) const {
  return std::any_of(closing_.begin(), closing_.end(), [&](const Closing& c) { return c.window == window; });
}

void UIController::cancelClose(SceneObject* window) {
  std::erase_if(closing_, [&](const Closing& c) { return c.window == window; });
  if (window) TapShield::set(*window, false);
}

void UIController::onStart() {
  loadProgress(languageCode());
  runtime().setTargetFrameRate(kFrameRate);
  Platform::current().setTargetFrameRate(kFrameRate);
  UIExtentions::Activate(homeScreen);
}

void UIController::onEnable() {
  const Vec2 screen = runtime().screenSize();
  screenAspect = screen.y / screen.x;
  if (!OnScreenAsectDetected.empty()) OnScreenAsectDetected.raise(screenAspect);
  // Enabling again while still joined must not subscribe twice. The handler captures this, so
  // onDisable drops the link.
  if (!languageLink_.joined())
    languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent,
                              [this](const std::string& code) { OnLanguageChanged(code); });
}

void UIController::onDisable() {
  languageLink_.reset();
  for (const Closing& c : closing_) TapShield::set(*c.window, false);
  closing_.clear();  // sequences end with the controller; nothing is closing any more
}

void UIController::onFrame() {
  if (!runtime().backWentDown()) return;
  if (!InputManager::Instance().canInput(0.25f, true)) return;
  if (screenStack.empty()) return;
  // Peek returns a copy, so the name stays valid while a close pops it from the stack.
  ProcessBackButton(Peek());
}

const MethodTable& UIController::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("QuitGame", &UIController::QuitGame)
                                   .call("QuitGameAfterDelay", &UIController::QuitGameAfterDelay)
                                   .call("OnLevelCompleted", &UIController::OnLevelCompleted)
                                   .call("OnGridLevelCompleted", &UIController::OnGridLevelCompleted)
                                   .call("ClearCache", &UIController::ClearCache);
  return t;
}

}  // namespace mg
