/*
 * Starts the real scene and checks its windows against a table that pairs a field of Windows with
 * the expected object name. Each field must be set, carry that name, and be the object that a
 * lookup by name returns.
 */
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

using SceneBuild = GameFixture;

// Every window of the screen controller's table exists under its name, once.
TEST_F(SceneBuild, EveryWindowExistsOnceUnderItsName) {
  start();
  // Pointers to members let one loop read every listed field. A window without a row goes
  // unchecked. Names do not always follow the field: settingScreen is "Settings" and
  // revealLetterPopup is "RevealCharacterPopup".
  const std::pair<SceneObject* Windows::*, const char*> table[] = {
      {&Windows::homeScreen, "HomeScreen"},          {&Windows::episodeScreen, "EpisodeScreen"},
      {&Windows::levelScreen, "LevelScreen"},        {&Windows::gameScreen, "GameScreen"},
      {&Windows::settingScreen, "Settings"},         {&Windows::levelCompleteScreen, "LevelComplete"},
      {&Windows::quitGameScreen, "QuitGame"},        {&Windows::selectLanguageScreen, "SelectLanguage"},
      {&Windows::commonPopup, "CommonPopup"},        {&Windows::revealLetterPopup, "RevealCharacterPopup"},
      {&Windows::removeLettersPopup, "RemoveLettersPopup"}, {&Windows::getMoreCoinsPopup, "GetMoreCoins"},
      {&Windows::rememberScreen, "RememberScreen"},  {&Windows::puzzleScreen, "PuzzleScreen"},
      {&Windows::schulteScreen, "SchulteScreen"},    {&Windows::gameManagerScreen, "GameManagerScreen"},
      {&Windows::refrashPopup, "RefrashPopup"},      {&Windows::searchPopup, "SearchPopup"},
      {&Windows::viewPopup, "ViewPopup"},            {&Windows::errorPopup, "ErrorPopup"},
      {&Windows::errorNoStepPopup, "ErrorNoStepPopup"}, {&Windows::selectLevelPopup, "SelectLevelPopup"},
      {&Windows::dailyBonusPopup, "DailyBonus"},
  };
  for (const auto& [field, name] : table) {
    SCOPED_TRACE(name);
    SceneObject* w = windows.*field;
    // Stops here on a null field, because the next check dereferences it.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name(), name);
    // A different object here would mean that another one carries the same name.
    EXPECT_EQ(runtime.findObject(name), w);
  }
}

}  // namespace
}  // namespace mg
