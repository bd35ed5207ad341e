/*
 * Checks the word puzzle's episode and level lists through the real scene, from stored progress to
 * the signs, locks and scroll positions on screen. A case first stores the progress and starts the
 * game, then opens the episode list and steps time until its delayed build is done; taps on
 * entries lead on to the level list and to a loaded level. The exact waits matter, because
 * building, scrolling and closing are spread over time. Made-up picture paths let the cases tell
 * one sign from another.
 */
#include "engine/AssetLibrary.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "localization/LocalizationManager.h"
#include "scene/designer/ShellValues.h"
#include "tests/game/wordpuzzle/EpisodeFiles.h"
#include "tests/game/wordpuzzle/WordFixture.h"
#include "wordpuzzle/EpisodeContent.h"
#include "wordpuzzle/EpisodeScreen.h"
#include "wordpuzzle/LevelContent.h"
#include "wordpuzzle/LevelScreen.h"

namespace mg {

// Taken from the designer's own value so the counts follow it. The half-built case needs more
// episodes than about 0.15 s of building yields.
constexpr int kEpisodes = designer::shell::totalEpisodes;

// The two lists with the progress at episode 3, level 7.
class WordLists : public WordFixture {
 protected:
  static PictureRef sign(const char* path) {
    PictureRef p;
    p.path = path;
    return p;
  }
  // The progress goes into the store before the game starts, under keys that end in the language
  // code, so it counts for English alone. The pictures come afterwards, because the screen they
  // are set on belongs to the started scene.
  void startAt(int episode, int level) {
    store.setInt("currentEpisode_EN", episode);
    store.setInt("currentLevel_EN", level);
    startPlayer(true);
    episodes().imgCheckMark = sign("test/tick");
    episodes().imgRightArrow = sign("test/arrow");
  }
  EpisodeScreen& episodes() { return *windows.episodeScreen->get<EpisodeScreen>(); }
  LevelScreen& levels() { return *windows.levelScreen->get<LevelScreen>(); }
  // Finds an entry by name, so call it only once entry n has been built.
  SceneObject& entry(int n) { return *windows.episodeScreen->find("episode-" + std::to_string(n)); }
  // Scrolls the episode list so that entry n is in view (taps reach only what is shown).
  SceneObject& shownEntry(int n) {
    Box* list = episodes().episodeScroll->get<Box>();
    // Entry 1 needs no scrolling and each further one a row more; near the end the cap holds the
    // list at its last position.
    list->anchoredPosition.y = std::min(static_cast<float>(episodes().rowHeight * (n - 1)),
                                        static_cast<float>(episodes().maxAllowedScroll));
    step(0.02);
    return entry(n);
  }
  // Opens the episode list and waits until it is built (0.4 s, then one entry per physics
  // step) and scrolled (0.1 s later).
  void openEpisodes() {
    UIExtentions::Activate(windows.episodeScreen);
    // The extra physics step is the one that ends the build and shows the list; the last 0.2 s
    // covers the delayed scroll with time to spare.
    step(0.4 + 0.02 * (kEpisodes + 1) + 0.2);
  }
  // "lock", "tick", "arrow" or the sign's own picture path.
  static std::string state(SceneObject& o, SceneObject* lock, SceneObject* sign) {
    // A lock must go with a half-transparent, untappable object. A sign left on beside the lock
    // gives "lock+sign", which matches no expected state and so fails the case.
    if (lock->activeSelf()) {
      EXPECT_FLOAT_EQ(o.get<AlphaGroup>()->alpha, 0.5f);
      EXPECT_FALSE(o.get<PushButton>()->interactable);
      return sign->activeSelf() ? "lock+sign" : "lock";
    }
    EXPECT_FLOAT_EQ(o.get<AlphaGroup>()->alpha, 1.0f);
    EXPECT_TRUE(o.get<PushButton>()->interactable);
    const std::string& path = sign->get<Picture>()->sprite.path;
    // Any picture other than the two test paths comes back as plain "sign", which is how the
    // current episode's entry reads.
    return path == "test/tick" ? "tick" : path == "test/arrow" ? "arrow" : "sign";
  }
  std::string entryState(int n) {
    auto* c = entry(n).get<EpisodeContent>();
    return state(entry(n), c->imgLock, c->imgSign);
  }
  std::string slotState(int level) {
    // Levels count from 1, the slots from 0.
    LevelContent* c = levels().allLevels[static_cast<size_t>(level - 1)];
    return state(c->object(), c->imgLock, c->imgSign);
  }
  float scrollOf(SceneObject* list) { return list->get<Box>()->anchoredPosition.y; }
};

TEST_F(WordLists, EpisodeListIsBuiltOnceOneEntryPerPhysicsStep) {
  startAt(3, 7);
  UIExtentions::Activate(windows.episodeScreen);
  // Frames of 0.02 s match the physics step, so that each later step can add exactly one entry.
  step(0.4, 0.02);  // start hook in the first frame, then 0.4 s of waiting
  EXPECT_EQ(episodes().episodeScroll->childCount(), 0u);
  EXPECT_TRUE(episodes().txtLoading->activeSelf());
  for (size_t n = 1; n <= size_t(kEpisodes); ++n) {
    step(0.02, 0.02);
    EXPECT_EQ(episodes().episodeScroll->childCount(), n);
  }
  // With the last entry in place the list is still hidden; it takes one more step to show it and
  // drop the loading text.
  EXPECT_FALSE(episodes().episodeScroll->activeSelf());
  step(0.02, 0.02);
  EXPECT_TRUE(episodes().isInitialized);
  EXPECT_TRUE(episodes().episodeScroll->activeSelf());
  EXPECT_FALSE(episodes().txtLoading->activeSelf());
  EXPECT_EQ(entry(kEpisodes).get<EpisodeContent>()->txtEpisodeName->text, "Episode " + std::to_string(kEpisodes));

  UIExtentions::Deactivate(windows.episodeScreen);
  step(0.5);
  openEpisodes();
  EXPECT_EQ(episodes().episodeScroll->childCount(), size_t(kEpisodes)) << "never rebuilt";
}

TEST_F(WordLists, AListClosedWhileBuildingIsFinishedOnTheNextOpening) {
  startAt(3, 7);
  UIExtentions::Activate(windows.episodeScreen);
  // Closing at 0.25 s takes effect at about 0.55 s, while building starts at 0.4 s: that leaves
  // some 0.15 s, or about seven entries.
  step(0.25);
  UIExtentions::Deactivate(windows.episodeScreen);  // off 0.3 s later, mid-build
  step(0.5);
  const size_t built = episodes().episodeScroll->childCount();
  EXPECT_GT(built, 0u);
  EXPECT_LT(built, size_t(kEpisodes));
  EXPECT_FALSE(episodes().isInitialized);
  openEpisodes();
  EXPECT_TRUE(episodes().isInitialized);
  // Exact counts show that the second opening neither repeats the entries already built nor leaves
  // any out.
  EXPECT_EQ(episodes().episodeScroll->childCount(), size_t(kEpisodes));
  EXPECT_EQ(episodes().allEpisodeInfo.size(), size_t(kEpisodes));
  EXPECT_NE(windows.episodeScreen->find("episode-" + std::to_string(kEpisodes)), nullptr);
}

TEST_F(WordLists, EpisodeEntriesShowProgressAndScrollToIt) {
  startAt(3, 7);
  openEpisodes();
  EXPECT_EQ(entryState(1), "tick");
  EXPECT_EQ(entryState(2), "tick");
  EXPECT_EQ(entryState(3), "sign");
  for (int n = 4; n <= kEpisodes; ++n) EXPECT_EQ(entryState(n), "lock") << n;
  // The scroll range is the list's height less 1600, so a list 2000 high could scroll by 400, and
  // the wanted 470 for episode 3 would be cut to that.
  EXPECT_EQ(episodes().maxAllowedScroll, static_cast<int>(episodes().episodeScroll->get<Box>()->size().y) - 1600);
  EXPECT_EQ(scrollOf(episodes().episodeScroll), std::min(470, episodes().maxAllowedScroll));
  // Entry 1 carries the first level's pictures.
  ASSERT_NE(episodes().allEpisodeInfo[0], nullptr);
  const std::string first = episodes().allEpisodeInfo[0]->findLevel("1")->allPictures[0];
  EXPECT_TRUE(first.starts_with("Pictures/Words/")) << first;
  EXPECT_EQ(entry(1).get<EpisodeContent>()->pictureFrames[0]->sprite.path, first);

  // A locked entry ignores taps; an open one opens its level list.
  ASSERT_TRUE(tap(entry(5)));
  EXPECT_FALSE(windows.levelScreen->activeSelf());
  // Waits out the touch gate, or the next tap could be swallowed by it.
  step(0.3);
  ASSERT_TRUE(tap(entry(3)));
  EXPECT_TRUE(windows.levelScreen->activeSelf());
}

TEST_F(WordLists, LevelListOfTheProgressEpisode) {
  startAt(3, 7);
  openEpisodes();
  ASSERT_TRUE(tap(entry(3)));
  step(0.2);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(slotState(k), k < 7 ? "tick" : k == 7 ? "arrow" : "lock") << k;
  EXPECT_EQ(levels().allLevels[11]->txtLevel->text, "Level 12");
  EXPECT_TRUE(levels().levelContentRoot->activeSelf());
  // The slots fit the area: nothing to scroll, whatever the progress.
  EXPECT_LT(levels().maxAllowedScroll, 0);
  EXPECT_EQ(scrollOf(levels().levelContentScroll), 0);
  // A made-up range shows the position wanted for level 7, which is 1070; with a range of 900 the
  // same call stops at 900.
  levels().maxAllowedScroll = 5000;
  levels().SetScrollPosition();
  EXPECT_EQ(scrollOf(levels().levelContentScroll), 1070);
  levels().maxAllowedScroll = 900;
  levels().SetScrollPosition();
  EXPECT_EQ(scrollOf(levels().levelContentScroll), 900);
}

TEST_F(WordLists, EarlierEpisodeIsAllTickedAndShownAtItsEnd) {
  startAt(3, 7);
  openEpisodes();
  ASSERT_TRUE(tap(shownEntry(2)));
  // Set between the tap and the step, because the list is scrolled only during the step. An
  // earlier episode goes to the end of whatever range it finds, here 640.
  levels().maxAllowedScroll = 640;  // as if the slots overflowed the area
  step(0.2);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(slotState(k), "tick") << k;
  EXPECT_EQ(scrollOf(levels().levelContentScroll), 640);
}

// The lowest progress gives the smallest offsets, 30 for episodes and 20 for levels, and leaves
// only the first level open.
TEST_F(WordLists, FirstProgressScrollsToTheTopRows) {
  startAt(1, 1);
  openEpisodes();
  EXPECT_EQ(scrollOf(episodes().episodeScroll), 30);
  EXPECT_EQ(entryState(1), "sign");
  ASSERT_TRUE(tap(entry(1)));
  levels().maxAllowedScroll = 5000;
  step(0.2);
  EXPECT_EQ(scrollOf(levels().levelContentScroll), 20);
  EXPECT_EQ(slotState(1), "arrow");
  EXPECT_EQ(slotState(2), "lock");
}

TEST_F(WordLists, PickingALevelClosesBothListsAndLoadsIt) {
  startAt(3, 7);
  openEpisodes();
  ASSERT_TRUE(tap(shownEntry(2)));
  step(0.3);
  ASSERT_TRUE(tapObject("Level-12", windows.levelScreen));
  EXPECT_EQ(ui().currentEpisode, 2);
  EXPECT_EQ(ui().currentLevel, 12);
  // Counted across episodes of 20 levels: (2 - 1) * 20 + 12 = 32.
  EXPECT_EQ(ui().currentPlayingLevel, 32);
  ASSERT_NE(GamePlay::thisLevel, nullptr);
  EXPECT_EQ(GamePlay::thisLevel->levelNumber, "12");
  EXPECT_EQ(ui().currentProgressEpisode, 3) << "a pick does not move the progress";
  // Both lists close with a delay, so they are checked only after this wait.
  step(0.4);
  EXPECT_FALSE(windows.levelScreen->activeSelf());
  EXPECT_FALSE(windows.episodeScreen->activeSelf());
  EXPECT_FALSE(levels().levelContentRoot->activeSelf());
  EXPECT_FALSE(windows.gameScreen->activeSelf()) << "the play screen is not opened by a pick";
}

TEST_F(WordLists, LabelsFollowTheLanguage) {
  startAt(3, 7);
  openEpisodes();
  UIExtentions::Deactivate(windows.episodeScreen);
  step(0.5);
  // The entries are built only once, so a new language has to reach the existing ones on the next
  // opening.
  LocalizationManager::Instance().SetLanguage("FR");
  episodes().imgCheckMark = sign("test/tick");
  openEpisodes();
  EXPECT_EQ(entry(4).get<EpisodeContent>()->txtEpisodeName->text, "Épisode 4");
  // French progress starts at episode 1: entry 1 is the current one again, not ticked.
  EXPECT_EQ(entryState(1), "sign");
  EXPECT_EQ(entryState(2), "lock");
}

// Zero stands for no level, as levels start at 1. It comes back for a missing number, a
// non-number, a wrong prefix and a number too large for an int; a repeated prefix and a plus sign
// are accepted.
TEST_F(WordLists, SlotNamesGiveTheirLevel) {
  const std::pair<const char*, int> cases[] = {{"Level-12", 12}, {"Level-1", 1}, {"Level-", 0}, {"Level-x", 0},
                                               {"Level-Level-3", 3}, {"Lvl-3", 0}, {"Level-+4", 4}, {"Level-99999999999", 0}};
  for (auto [name, level] : cases) EXPECT_EQ(LevelScreen::levelFromName(name), level) << name;
}

TEST_F(WordLists, MissingEpisodesStillGiveEntries) {
  startAt(3, 7);
  EpisodeFiles files;
  files.write(1, EpisodeFiles::episode(1, {"1"}));
  AssetLibrary only{files.root()};
  // Swapped in before the list opens, because the episodes are read while it is built. Only
  // episode 1 exists here; the others keep a null place, so index n - 1 still means episode n.
  runtime.setAssets(&only);
  openEpisodes();
  EXPECT_EQ(episodes().episodeScroll->childCount(), size_t(kEpisodes));
  EXPECT_EQ(episodes().allEpisodeInfo[1], nullptr);
  ASSERT_TRUE(tap(entry(3)));
  step(0.2);
  EXPECT_EQ(slotState(7), "arrow");
  // The runtime outlives the local library, so it must be given the fixture's own one again before
  // this scope ends.
  runtime.setAssets(&assets);
}

}  // namespace mg

namespace mg {
namespace {

// With the list scrolled to the progress, entries scrolled above the view lie under the
// title and the close button: taps there reach the close button, not an entry.
TEST_F(WordLists, EntriesScrolledOutOfViewLeaveTheCloseButtonItsTap) {
  startAt(6, 1);
  openEpisodes();
  // Without a scrolled list no entry would lie under the button and the case would prove nothing.
  ASSERT_GT(scrollOf(episodes().episodeScroll), 0);
  ASSERT_TRUE(tapObject("btnClose", windows.episodeScreen));
  // A tap on an open entry shows the level list at once, so its absence here means that no entry
  // took the tap.
  EXPECT_FALSE(windows.levelScreen->activeSelf());
  step(0.5);
  EXPECT_FALSE(windows.episodeScreen->activeSelf());
}

}  // namespace
}  // namespace mg
