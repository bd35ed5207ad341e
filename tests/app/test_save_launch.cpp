// A save that cannot be opened at launch (held by another program): the launch screen says
// so and tries again once a second, the game then starts from the save; playing without
// saving writes nothing to it, ever. The real SQLite store on a real file, held locked by
// another connection, in virtual time.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/LaunchTexts.h"
#include "app/SaveLaunch.h"
#include "driver/GameSession.h"
#include "economy/CurrencyManager.h"
#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "tests/engine/SaveHolder.h"

extern char** environ;

namespace mg::app {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A player's save: 510 coins, the language chosen, the first bonus seen.
void writeSave(const fs::path& file) {
  auto save = SqliteStore::open(file);
  StoreAction all(*save);
  save->setInt("coinBalance", 510);
  save->setInt("SelectLanguage", 1);
  save->setString("currentLangCode", "EN");
  save->setInt("DailyBonusFirstOpen", 1);
  save->setInt("sessionCount", 7);
}

class SaveLaunchTest : public ::testing::Test {
 protected:
  SaveLaunchTest() {
    Log::setQuiet(true);
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeSave(file);
    before = readAll(file);
    Platform::setCurrent(&platform);
    RandomSource::setCurrent(&random);
  }
  ~SaveLaunchTest() override {
    session.reset();
    Platform::setCurrent(nullptr);
    RandomSource::setCurrent(nullptr);
    fs::remove_all(dir);
    Log::setQuiet(false);
  }

  std::unique_ptr<SaveLaunch> launch(const std::string& language = "English") {
    return std::make_unique<SaveLaunch>(file, [language](const char* tag, const char* english) {
      return launchText(MINDGRID_SOURCE_ASSETS, language, tag, english);
    });
  }
  // Frames of 1/60 s for exactly that long (the last one shorter).
  static void step(Runtime& rt, double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) rt.step(std::min(kFrame, seconds - t));
  }
  static SaveWaitScreen& waitScreen(SaveLaunch& l) { return *l.screen()->findFirst<SaveWaitScreen>(); }
  // Taps the centre of a widget of the launch screen through the real input path.
  static void tap(Runtime& rt, const char* name) {
    SceneObject* o = rt.findObject(name);
    ASSERT_NE(o, nullptr) << name;
    rt.tap(o->get<Box>()->worldRect().centre());
    rt.step(kFrame);
  }
  // The game on that store, as the program starts it once the launch screen is done.
  void startGame(KeyValueStore& store) {
    session = std::make_unique<GameSession>(GameSession::Services{&store, &assets, &audio, nullptr});
    session->start();
  }
  bool untouched() const {
    return readAll(file) == before && !fs::exists(file.string() + ".damaged-1");
  }

  fs::path dir = fs::temp_directory_path() / ("mg-save-launch-" + std::to_string(::getpid()));
  fs::path file = dir / "save.db";
  std::string before;  // the save as the player left it
  FakePlatform platform;
  RandomSource random{7};
  AssetLibrary assets{MINDGRID_SOURCE_ASSETS};
  NullAudioDevice audio;
  std::unique_ptr<GameSession> session;
};

TEST_F(SaveLaunchTest, ASaveThatOpensAtOnceShowsNoLaunchScreen) {
  auto l = launch();
  EXPECT_EQ(l->screen(), nullptr);
  EXPECT_FALSE(l->waiting());
  auto store = l->takeStore();
  ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  EXPECT_EQ(store->getInt("coinBalance"), 510);
}

TEST_F(SaveLaunchTest, AHeldSaveIsTriedOnceASecondOnScreenAndTheGameStartsFromItOnceFree) {
  test::SaveHolder holder(file);
  ASSERT_TRUE(holder.ok);
  auto l = launch();
  ASSERT_NE(l->screen(), nullptr);
  Runtime& rt = *l->screen();
  ASSERT_TRUE(l->waiting());
  SceneObject* window = rt.findObject("SaveWaitScreen");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->activeInHierarchy());
  EXPECT_EQ(window->find("txtMessage")->get<Label>()->text,
            launchText(MINDGRID_SOURCE_ASSETS, "English", "txtSaveCannotLoad", ""));
  // The retries are the screen's own timer, so an idle window wakes for them.
  EXPECT_DOUBLE_EQ(rt.nextDueTime(), 1.0);
  step(rt, 0.999);
  EXPECT_EQ(waitScreen(*l).tries(), 0);
  step(rt, 0.001);
  EXPECT_EQ(waitScreen(*l).tries(), 1);
  step(rt, 3);
  EXPECT_EQ(waitScreen(*l).tries(), 4);
  EXPECT_TRUE(l->waiting());
  EXPECT_EQ(l->takeStore(), nullptr) << "no store while waiting";
  EXPECT_TRUE(untouched());

  holder.release();
  step(rt, 0.999);
  EXPECT_TRUE(l->waiting()) << "the next try is a second after the last";
  step(rt, 0.001);
  EXPECT_FALSE(l->waiting());
  EXPECT_EQ(waitScreen(*l).tries(), 5);
  auto store = l->takeStore();
  ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  startGame(*store);
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), 510);
  step(session->runtime(), 1.5);  // the session is counted a second in
  session->quit();
  session.reset();
  store.reset();
  auto reopened = SqliteStore::open(file);
  EXPECT_EQ(reopened->getInt("coinBalance"), 510);
  EXPECT_EQ(reopened->getInt("sessionCount"), 8) << "the game played on the save";
}

TEST_F(SaveLaunchTest, PlayingWithoutSavingNeverWritesToTheSaveEvenOnceItIsFree) {
  test::SaveHolder holder(file);
  ASSERT_TRUE(holder.ok);
  auto l = launch();
  ASSERT_NE(l->screen(), nullptr);
  step(*l->screen(), 1.5);
  tap(*l->screen(), "btnPlayWithoutSaving");
  ASSERT_FALSE(l->waiting());
  auto store = l->takeStore();
  ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
  startGame(*store);
  EXPECT_EQ(CurrencyManager::Instance().GetCoinBalance(), 100) << "a fresh game, in memory";
  CurrencyManager::Instance().BankCoinBalance(30);
  step(session->runtime(), 1);
  holder.release();
  CurrencyManager::Instance().BankCoinBalance(25);
  step(session->runtime(), 3);  // the session counted, any retry made
  EXPECT_EQ(store->getInt("sessionCount"), 2);
  session->quit();
  session.reset();
  store.reset();
  EXPECT_TRUE(untouched());
  auto reopened = SqliteStore::open(file);
  EXPECT_EQ(reopened->getInt("coinBalance"), 510);
  EXPECT_EQ(reopened->getInt("sessionCount"), 7);
}

TEST_F(SaveLaunchTest, QuitOrTheBackKeyEndsWithoutAStoreAndLeavesTheSave) {
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "Quit button");
    test::SaveHolder holder(file);
    ASSERT_TRUE(holder.ok);
    auto l = launch();
    ASSERT_NE(l->screen(), nullptr);
    Runtime& rt = *l->screen();
    step(rt, 0.5);
    if (backKey) {
      rt.pressBack();
      rt.step(kFrame);
    } else {
      tap(rt, "btnQuit");
    }
    EXPECT_FALSE(l->waiting());
    holder.release();
    step(rt, 2);  // no try after the choice
    EXPECT_EQ(waitScreen(*l).tries(), 0);
    EXPECT_EQ(l->takeStore(), nullptr);
    EXPECT_TRUE(untouched());
  }
}

// The texts follow the system language, from the string tables.
TEST_F(SaveLaunchTest, TheScreenSpeaksTheSystemLanguage) {
  test::SaveHolder holder(file);
  ASSERT_TRUE(holder.ok);
  const auto english = launch("English");
  const auto german = launch("German");
  for (const char* name : {"txtMessage", "btnPlayWithoutSaving", "btnQuit"}) {
    SCOPED_TRACE(name);
    auto label = [&](SaveLaunch& l) {
      SceneObject* o = l.screen()->findObject(name);
      if (o && !o->get<Label>()) o = o->find("Text");
      return o ? o->get<Label>()->text : std::string();
    };
    EXPECT_FALSE(label(*german).empty());
    EXPECT_NE(label(*german), label(*english));
  }
}

#ifdef MINDGRID_PROGRAM
// The program in a window (SDL's dummy video driver): with the save held it stays on the
// launch screen and leaves the file alone; once free, the game starts from the save.
TEST(DesktopProgram, ASaveHeldAtLaunchIsWaitedForAndPlayedFromOnceFree) {
  const fs::path dir = fs::temp_directory_path() / ("mg-desktop-held-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "save.db";
  writeSave(file);
  const std::string before = readAll(file);
  auto holder = std::make_unique<test::SaveHolder>(file);
  ASSERT_TRUE(holder->ok);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=dummy");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = MINDGRID_PROGRAM, option = "--data-dir", folder = dir.string();
  char* argv[] = {program.data(), option.data(), folder.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

  auto sessions = [&] {
    auto save = SqliteStore::open(file);
    return save->available() ? save->getInt("sessionCount") : -1;
  };
  std::this_thread::sleep_for(std::chrono::seconds(6));
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended while the save was held";
  EXPECT_EQ(readAll(file), before);
  holder.reset();
  int seen = -1;
  for (int i = 0; i < 150 && seen != 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    seen = sessions();
  }
  EXPECT_EQ(seen, 8) << "the game did not start from the save";
  kill(pid, SIGTERM);  // SDL turns it into the window being closed
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(SqliteStore::open(file)->getInt("coinBalance"), 510);
  fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace mg::app
