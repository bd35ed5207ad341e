// The data folder as a player's machine may leave it: a pipe where the log should be, the
// folder on read-only media, the lock file deleted under a running game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SaveLock.h"
#include "tests/engine/ReadOnlyMount.h"

namespace mg::app {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Folder {
  fs::path root = fs::temp_directory_path() / ("mg-data-folder-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path data = root / "data";
  Folder() {
    fs::remove_all(root);
    fs::create_directories(data);
  }
  ~Folder() { fs::remove_all(root); }
};

// The headless program on a data folder with a script; stdout and stderr together. A
// program that hangs is ended after a minute (status 124), so a hang fails the test.
std::string play(const fs::path& data, const fs::path& script, int& status) {
  const std::string command = std::string("timeout 60 ") + MINDGRID_PROGRAM + " --headless --data-dir " +
                              data.string() + " --script " + script.string() + " 2>&1";
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  status = WEXITSTATUS(::pclose(p));
  return out;
}

std::vector<json> answers(const std::string& out) {
  std::vector<json> all;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] == '{') all.push_back(json::parse(line));
  return all;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Named pipes where the log and the analytics file go: the game neither waits for a
// reader nor writes into them; it says so and plays, and the save keeps what was played.
TEST(DataFolder, PipesInPlaceOfTheLogAndAnalyticsDoNotStopTheGame) {
  Folder folder;
  for (const char* name : {"mindgrid.log", "analytics.jsonl"}) ASSERT_EQ(::mkfifo((folder.data / name).c_str(), 0644), 0);
  std::ofstream(folder.root / "play.txt") << "store-int coinBalance 321\nwait 1\nquit\n";
  int status = -1;
  std::string out = play(folder.data, folder.root / "play.txt", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("cannot open log file"), std::string::npos) << out;
  for (const char* name : {"mindgrid.log", "analytics.jsonl"}) EXPECT_TRUE(fs::is_fifo(folder.data / name)) << name;

  std::ofstream(folder.root / "look.txt") << "state\nquit\n";
  out = play(folder.data, folder.root / "look.txt", status);
  EXPECT_EQ(status, 0) << out;
  const auto got = answers(out);
  ASSERT_FALSE(got.empty()) << out;
  EXPECT_EQ(got[0]["coins"], 321) << out;
}

// A save on read-only media after a clean quit (no journal beside it): the game plays from
// it, keeps its writes waiting, and leaves every file as it was.
TEST(DataFolder, ASaveOnReadOnlyMediaIsPlayedFromWithItsWritesWaiting) {
  Folder folder;
  std::ofstream(folder.root / "first.txt") << "store-int coinBalance 777\nquit\n";
  int status = -1;
  std::string out = play(folder.data, folder.root / "first.txt", status);
  ASSERT_EQ(status, 0) << out;
  ASSERT_FALSE(fs::exists(folder.data / "save.db-wal"));
  const std::string saved = readAll(folder.data / "save.db");

  test::ReadOnlyMount media(folder.data, folder.root / "media");
  if (!media.ok()) GTEST_SKIP() << "no read-only media to try: " << media.why;
  std::ofstream(folder.root / "again.txt") << "state\nstore-int coinBalance 5\nstate\nquit\n";
  out = play(media.at, folder.root / "again.txt", status);
  EXPECT_EQ(status, 0) << out;
  const auto got = answers(out);
  ASSERT_EQ(got.size(), 4u) << out;
  EXPECT_EQ(got[0]["coins"], 777) << out;
  EXPECT_EQ(got[2]["store"]["coinBalance"], 5);
  EXPECT_GE(got[2]["pendingWrites"].get<int>(), 1);
  EXPECT_EQ(readAll(folder.data / "save.db"), saved);
  EXPECT_FALSE(fs::exists(folder.data / "save.db-wal"));
}

// The one-game lock is the folder's own: deleting or replacing the lock file under a
// running game does not let a second copy in, and the lock goes with the game.
TEST(DataFolder, TheOneGameLockSurvivesItsFileBeingDeletedOrReplaced) {
  Folder folder;
  const fs::path lockFile = folder.data / "mindgrid.lock";
  struct Case {
    const char* what;
    void (*touch)(const fs::path&);
  };
  const Case cases[] = {
      {"deleted", [](const fs::path& f) { fs::remove(f); }},
      {"replaced", [](const fs::path& f) {
         fs::remove(f);
         std::ofstream(f) << "";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SaveLock first(folder.data);
      ASSERT_EQ(first.state(), SaveLock::State::Held) << first.problem();
      c.touch(lockFile);
      SaveLock second(folder.data);
      EXPECT_EQ(second.state(), SaveLock::State::HeldByAnother) << second.problem();
    }
    SaveLock afterwards(folder.data);
    EXPECT_EQ(afterwards.state(), SaveLock::State::Held) << afterwards.problem();
  }
}

}  // namespace
}  // namespace mg::app
