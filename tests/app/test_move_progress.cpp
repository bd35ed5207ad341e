// Moving progress through the settings' window: saved, offered beside what is there now,
// loaded on the player's word into a game that starts again on it, undone; a bad file
// says why and leaves the whole save as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/FrontEnd.h"
#include "tests/app/FrontEndStart.h"
#include "economy/CurrencyManager.h"
#include "engine/CalendarTime.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/ui/Box.h"
#include "localization/LocalizationManager.h"
#include "scene/MoveProgress.h"
#include "shell/UIExtentions.h"

namespace mg::app {
namespace {

constexpr double kFrame = 1.0 / 60;

struct KeptFiles : ProgressTransfer {
  std::string saved;
  int picks = 0;
  std::string save(const std::string& text) override {
    saved = text;
    return "progress.json";
  }
  std::string pick() override {
    ++picks;
    return {};
  }
};

// The save's entries but those each start and end of the game write (a session counted,
// the time it ended).
std::vector<KeyValueStore::Entry> progressOf(std::vector<KeyValueStore::Entry> out) {
  std::erase_if(out, [](const auto& e) { return e.key == "sessionCount" || e.key == "lastAccessedDate" || e.key.starts_with("sessionOfDay_");
  });
  return out;
}

bool sameEntries(const std::vector<KeyValueStore::Entry>& x, const std::vector<KeyValueStore::Entry>& b) {
  if (x.size() != b.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].key != b[i].key || x[i].isInt != b[i].isInt || x[i].intValue != b[i].intValue ||
        x[i].stringValue != b[i].stringValue)
      return false;
  return true;
}

class MoveProgressWindow : public ::testing::Test {
 protected:
  MoveProgressWindow() {
    Log::setQuiet(true);
    platform.setClockLocal(*parseIso("2024-03-04T10:00:00"));
    MoveProgress::transfer = &files;
  }
  ~MoveProgressWindow() override {
    core.reset();
    MoveProgress::transfer = nullptr;
    Log::setQuiet(false);
  }
  // A game on a save with these coins and English word position.
  void startGame(int coins, int episode, int level) {
    core.reset();
    core = phoneFrontEnd(platform);
    auto s = returningEnglishSave();
    store = s.get();
    store->setInt("coinBalance", coins);
    store->setInt("currentEpisode_EN", episode);
    store->setInt("currentLevel_EN", level);
    store->setString("statsTotals", R"({"daysPlayed":4})");
    core->start({std::move(s), nullptr, {}});
    play(3);  // the start's writes (the session count) are made
  }
  void play(double seconds) {
    for (double end = now + seconds - 1e-9; now < end;) core->wake(now += kFrame);
  }
  SceneObject& window() { return *core->session().windows().moveProgress; }
  MoveProgress& move() { return *window().get<MoveProgress>(); }
  void press(const char* name) {
    SceneObject* o = window().find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    core->session().runtime().tap(o->get<Box>()->worldRect().centre());
    core->poke();
    play(0.5);
  }
  std::string message() { return move().txtMessage->text; }
  std::string text(const char* tag) { return *LocalizationManager::Instance().GetLocalizedTextForTag(tag); }

  FakePlatform platform;
  KeptFiles files;
  std::unique_ptr<FrontEnd> core;
  MemoryStore* store = nullptr;
  double now = 0;
};

TEST_F(MoveProgressWindow, SavedLoadedOnThePlayersWordAndUndone) {
  startGame(1234, 3, 7);
  UIExtentions::Activate(&window());
  play(0.5);
  press("btnSaveToFile");
  ASSERT_FALSE(files.saved.empty());
  EXPECT_NE(message().find("progress.json"), std::string::npos) << message();

  startGame(5, 1, 2);  // another device
  const auto before = store->entries();
  move().fileArrived(files.saved);
  core->poke();
  play(0.5);
  ASSERT_TRUE(window().activeInHierarchy());
  EXPECT_NE(message().find("1234"), std::string::npos) << message();  // the file's coins beside...
  EXPECT_NE(message().find("3-7"), std::string::npos) << message();
  EXPECT_NE(message().find(" 5 "), std::string::npos) << message();   // ...what is there now
  EXPECT_TRUE(sameEntries(store->entries(), before)) << "nothing changes before the player says so";
  press("btnReplace");
  play(0.5);
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), 1234);  // the game started again on the new save
  EXPECT_EQ(store->getInt("currentLevel_EN"), 7);

  UIExtentions::Activate(&window());
  play(0.5);
  press("btnUndoLoad");
  play(3);
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), 5);
  EXPECT_TRUE(sameEntries(progressOf(store->entries()), progressOf(before)));

}

TEST_F(MoveProgressWindow, ABadFileSaysWhyInThePlayersLanguageAndChangesNothing) {
  startGame(5, 1, 2);
  const auto before = store->entries();
  struct Case {
    std::string bytes;
    const char* tag;
  } cases[] = {{"{\"format\":\"mindgrid-progress\"", "txtProgressDamaged"},
               {std::string(2u << 20, 'x'), "txtProgressTooLarge"},
               {R"({"format":"elsewhere","version":1})", "txtProgressForeign"}};
  for (const Case& c : cases) {
    move().fileArrived(c.bytes);
    core->poke();
    play(0.5);
    EXPECT_EQ(message(), text(c.tag));
    EXPECT_FALSE(window().find("btnReplace")->activeInHierarchy());
    EXPECT_TRUE(sameEntries(store->entries(), before)) << c.tag;
  }
  press("btnUndoLoad");  // nothing loaded yet: nothing to undo
  EXPECT_EQ(message(), text("txtProgressNoBackup"));
  EXPECT_TRUE(sameEntries(store->entries(), before));
}

}  // namespace
}  // namespace mg::app
