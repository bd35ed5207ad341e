#include "localization/LocalizationManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

using WordProgress = ShellFixture;

struct Completion {
  int episode, level;          // position played
  int progEpisode, progLevel;  // furthest progress before
  int wantEpisode, wantLevel, wantPlaying, wantTotalPlayed, wantProgEpisode, wantProgLevel;
};

TEST_F(WordProgress, LevelCompletedAdvancesPositionAndOnlyForwardProgress) {
  startReturning();
  const Completion cases[] = {
      {1, 1, 1, 1, 1, 2, 2, 1, 1, 2},            // a new level
      {1, 20, 1, 20, 2, 1, 21, 20, 2, 1},        // end of an episode
      {12, 20, 12, 20, 13, 1, 241, 240, 13, 1},   // end of episode 12, once the last
      {30, 20, 30, 20, 30, 20, 600, 600, 30, 20}, // last level of the last episode
      {1, 3, 1, 7, 1, 4, 4, 7, 1, 7},            // a replay below the progress
      {1, 20, 3, 4, 2, 1, 21, 44, 3, 4},         // a replay across episodes
  };
  for (const Completion& c : cases) {
    SCOPED_TRACE(testing::Message() << "episode " << c.episode << " level " << c.level);
    store.deleteKey("currentEpisode_EN");
    store.deleteKey("currentLevel_EN");
    UIController& u = ui();
    u.currentEpisode = c.episode;
    u.currentLevel = c.level;
    u.currentProgressEpisode = c.progEpisode;
    u.currentProgressLevel = c.progLevel;
    u.OnLevelCompleted();
    EXPECT_EQ(u.currentEpisode, c.wantEpisode);
    EXPECT_EQ(u.currentLevel, c.wantLevel);
    EXPECT_EQ(u.currentPlayingLevel, c.wantPlaying);
    EXPECT_EQ(u.totalPlayedLevel, c.wantTotalPlayed);
    EXPECT_EQ(u.currentProgressEpisode, c.wantProgEpisode);
    EXPECT_EQ(u.currentProgressLevel, c.wantProgLevel);
    // Written at every completion, also when unchanged.
    EXPECT_EQ(store.getInt("currentEpisode_EN", -1), c.wantProgEpisode);
    EXPECT_EQ(store.getInt("currentLevel_EN", -1), c.wantProgLevel);
    EXPECT_TRUE(on(windows.levelCompleteScreen));
  }
}

// A grid win opens the level-complete screen and leaves the word puzzle alone.
TEST_F(WordProgress, GridWinLeavesTheWordPuzzleAlone) {
  store.setInt("currentEpisode_EN", 2);
  store.setInt("currentLevel_EN", 5);
  startReturning();
  ui().OnGridLevelCompleted();
  EXPECT_TRUE(on(windows.levelCompleteScreen));
  EXPECT_EQ(ui().currentEpisode, 2);
  EXPECT_EQ(ui().currentLevel, 5);
  EXPECT_EQ(ui().currentPlayingLevel, 25);
  EXPECT_EQ(store.getInt("currentEpisode_EN", -1), 2);
  EXPECT_EQ(store.getInt("currentLevel_EN", -1), 5);
}

TEST_F(WordProgress, StartLoadsTheStoredProgressOfTheLanguage) {
  store.setInt("currentEpisode_EN", 3);
  store.setInt("currentLevel_EN", 7);
  startReturning();
  EXPECT_EQ(ui().currentEpisode, 3);
  EXPECT_EQ(ui().currentLevel, 7);
  EXPECT_EQ(ui().currentPlayingLevel, 47);
  EXPECT_EQ(ui().totalPlayedLevel, 47);
}

// Progress is per language: a language without any starts at 1/1; switching back restores.
TEST_F(WordProgress, LanguageSwitchReloadsTheProgressOfTheNewLanguage) {
  store.setInt("currentEpisode_EN", 2);
  store.setInt("currentLevel_EN", 7);
  store.setInt("currentEpisode_FR", 4);
  store.setInt("currentLevel_FR", 1);
  startReturning();
  struct Switch {
    const char* code;
    int episode, level, playing;
  };
  const Switch switches[] = {{"FR", 4, 1, 61}, {"DE", 1, 1, 1}, {"EN", 2, 7, 27}};
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.code);
    LocalizationManager::Instance().SetLanguage(s.code);
    EXPECT_EQ(ui().currentEpisode, s.episode);
    EXPECT_EQ(ui().currentLevel, s.level);
    EXPECT_EQ(ui().currentProgressEpisode, s.episode);
    EXPECT_EQ(ui().currentProgressLevel, s.level);
    EXPECT_EQ(ui().currentPlayingLevel, s.playing);
    EXPECT_EQ(ui().totalPlayedLevel, s.playing);
  }
}

// Choosing a level to replay moves the position only; the unlocked share of the ladder
// follows the furthest level (episode 3, level 2: 42 of 600).
TEST_F(WordProgress, LoadSelectedLevelMovesThePositionOnly) {
  store.setInt("currentEpisode_EN", 3);
  store.setInt("currentLevel_EN", 2);
  startReturning();
  ui().LoadSelectedLevel(2, 5);
  EXPECT_EQ(ui().currentEpisode, 2);
  EXPECT_EQ(ui().currentLevel, 5);
  EXPECT_EQ(ui().currentPlayingLevel, 25);
  EXPECT_EQ(ui().currentProgressEpisode, 3);
  EXPECT_EQ(ui().totalPlayedLevel, 42);
  EXPECT_FLOAT_EQ(ui().unlockedShare(), 42.0f / 600.0f);
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

// What a solved word level earns and shows: a level solved for the first time pays, one
// solved again below the progress does not, nor the last level once every episode is
// finished; the circle shows the share of the solved level's episode that is done.
TEST_F(WordProgress, ReplaysDoNotPayAndTheCircleShowsTheEpisode) {
  startReturning();
  UIController& u = ui();
  const int last = u.totalEpisodes;
  const int perEpisode = u.levelsPerEpisode;
  struct Case {
    int episode, level, progEpisode, progLevel;
    bool finishedBefore;
    bool wantPays, wantFinished;
    float wantShare;
  } cases[] = {
      {1, 1, 1, 1, false, true, false, 1.0f / perEpisode},
      {1, 5, 1, 5, false, true, false, 5.0f / perEpisode},
      {1, perEpisode, 1, perEpisode, false, true, false, 1.0f},
      {1, 3, 1, 7, false, false, false, 6.0f / perEpisode},
      {1, 3, 3, 1, false, false, false, 1.0f},
      {last, perEpisode, last, perEpisode, false, true, true, 1.0f},
      {last, perEpisode, last, perEpisode, true, false, true, 1.0f},
      {last, 2, last, perEpisode, true, false, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "episode " << c.episode << " level " << c.level << " finished before "
                                    << c.finishedBefore);
    if (c.finishedBefore) {
      store.setInt(UIController::finishedKey("EN"), 1);
    } else {
      store.deleteKey(UIController::finishedKey("EN"));
    }
    u.currentEpisode = c.episode;
    u.currentLevel = c.level;
    u.currentProgressEpisode = c.progEpisode;
    u.currentProgressLevel = c.progLevel;
    u.OnLevelCompleted();
    EXPECT_EQ(u.lastCompletionPays(), c.wantPays);
    EXPECT_EQ(u.lastCompletionFinishedAll(), c.wantFinished);
    EXPECT_FLOAT_EQ(u.solvedEpisodeShare(), c.wantShare);
    if (c.wantFinished) {
      EXPECT_EQ(store.getInt(UIController::finishedKey("EN"), 0), 1);
    }
  }
}

}  // namespace
}  // namespace mg
