/*
 * Tests the key-value stores: the behaviour common to the memory and SQLite stores, the runtime's
 * retries, and what the SQLite store does with real files. The file tests put a save into some
 * state (damaged, locked, deleted, read-only, left by a killed process), open it and check three
 * things: the values, the writes still waiting, and what became of the file. Damage leads to
 * moving the file aside and starting a new one, while a save that is merely unreachable is left in
 * place and its writes wait. Most checks of durability close the store first and read the file
 * through a new one. Temporary folders and log sinks are tied to the fixtures, whose member order
 * decides what is closed first.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Runtime.h"
#include "engine/SqliteStore.h"
#include "tests/engine/ReadOnlyMount.h"
#include "tests/engine/SaveHolder.h"

namespace fs = std::filesystem;

namespace {

// Keys that would break a store that builds SQL text from them.
const std::vector<std::string> kAwkwardKeys = {
    "it's", "say \"hi\"", "x'); DROP TABLE kv; --", "%_*", "", "sessionOfDay_2024_36", "naïve ключ", std::string("nul\0byte", 8),
};

// Keeps error lines only. The sink refers to this object, so it is removed in the destructor.
struct LogCapture {
  LogCapture() {
    mg::Log::setQuiet(true);
    id = mg::Log::addSink([this](mg::LogLevel level, std::string_view text) {
      if (level == mg::LogLevel::Error) errors.emplace_back(text);
    });
  }
  ~LogCapture() { mg::Log::removeSink(id); }
  int id;
  std::vector<std::string> errors;
};

// The process id and a counter keep the folders of parallel and successive tests apart. Anything
// an earlier process with the same id left there is cleared first.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() / ("mg_store_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// The same behaviour is asked of both stores.
template <class Store>
struct StoreMaker;
// The primary template has no definition, so a store type without its own maker fails to compile.
template <>
struct StoreMaker<mg::MemoryStore> {
  std::unique_ptr<mg::KeyValueStore> make() { return std::make_unique<mg::MemoryStore>(); }
};
template <>
struct StoreMaker<mg::SqliteStore> {
  // Belongs to the maker because the open database needs its folder for as long as the store
  // lives.
  TempDir dir;
  std::unique_ptr<mg::KeyValueStore> make() { return mg::SqliteStore::open(dir.path() / "save.db"); }
};

template <class Store>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Declared before the store: members are destroyed in reverse order, so the database is closed
  // before its folder is removed.
  StoreMaker<Store> maker;
  std::unique_ptr<mg::KeyValueStore> store = maker.make();
};

using StoreTypes = ::testing::Types<mg::MemoryStore, mg::SqliteStore>;
// Runs each typed test below once for each of the two stores.
TYPED_TEST_SUITE(KeyValueStoreTest, StoreTypes);

TYPED_TEST(KeyValueStoreTest, MissingKeysAndOtherKindReadAsTheDefault) {
  auto& s = *this->store;
  EXPECT_EQ(s.getInt("coinBalance"), 0);
  EXPECT_EQ(s.getInt("coinBalance", 150), 150);
  EXPECT_EQ(s.getString("currentLangCode", "EN"), "EN");
  EXPECT_FALSE(s.hasKey("coinBalance"));

  s.setInt("n", 7);
  s.setString("s", "text");
  // Asking for the wrong kind gives the caller's default. A number is not turned into text, and
  // text is not parsed as a number.
  EXPECT_EQ(s.getString("n", "dflt"), "dflt");
  EXPECT_EQ(s.getInt("s", -3), -3);
}

TYPED_TEST(KeyValueStoreTest, SettingOneKindReplacesTheOther) {
  auto& s = *this->store;
  s.setInt("k", 5);
  s.setString("k", "five");
  EXPECT_EQ(s.getString("k"), "five");
  EXPECT_EQ(s.getInt("k", -1), -1);
  s.setInt("k", 6);
  EXPECT_EQ(s.getInt("k"), 6);
  EXPECT_EQ(s.getString("k", "none"), "none");
  // One entry, not two: a key holds a single value of one kind, and the last write decides which.
  ASSERT_EQ(s.entries().size(), 1u);
}

TYPED_TEST(KeyValueStoreTest, DeleteAndEntriesSortedByKey) {
  auto& s = *this->store;
  s.setInt("b", 2);
  s.setString("a", "x");
  // The smallest 32-bit value must come back unchanged, including its sign.
  s.setInt("c", INT32_MIN);
  s.deleteKey("b");
  // Deleting a key that does not exist has no effect and is not an error.
  s.deleteKey("never there");
  const auto entries = s.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_FALSE(entries[0].isInt);
  EXPECT_EQ(entries[0].stringValue, "x");
  EXPECT_EQ(entries[1].key, "c");
  EXPECT_TRUE(entries[1].isInt);
  EXPECT_EQ(entries[1].intValue, INT32_MIN);
  s.deleteAll();
  EXPECT_TRUE(s.entries().empty());
  EXPECT_FALSE(s.hasKey("a"));
}

TYPED_TEST(KeyValueStoreTest, AwkwardKeysAndValuesAreStoredVerbatim) {
  auto& s = *this->store;
  // Each text serves as a key and also as the value of the key before it, with the last wrapping
  // round to the first, so both sides of the storage see all of them. The text with a zero byte
  // was built with an explicit length and must not be cut at that byte.
  for (size_t i = 0; i < kAwkwardKeys.size(); ++i) s.setString(kAwkwardKeys[i], kAwkwardKeys[(i + 1) % kAwkwardKeys.size()]);
  ASSERT_EQ(s.entries().size(), kAwkwardKeys.size());
  for (size_t i = 0; i < kAwkwardKeys.size(); ++i)
    EXPECT_EQ(s.getString(kAwkwardKeys[i], "?"), kAwkwardKeys[(i + 1) % kAwkwardKeys.size()]);
}

// A store with writes waiting: the runtime tries them again once a second of play, and
// says so in its next due time, so that an idle desktop loop wakes up for the retry.
struct WaitingStore : mg::MemoryStore {
  size_t waiting = 2;
  int retries = 0;
  size_t pendingWrites() const override { return waiting; }
  void retryPending() override {
    // Two retries are needed before nothing waits, so the test can see that the runtime continues
    // after an unsuccessful one.
    ++retries;
    if (retries == 2) waiting = 0;
  }
};

TEST(StoreRetries, TheRuntimeRetriesPendingWritesAboutOnceASecond) {
  WaitingStore store;
  mg::Runtime rt;
  rt.setStore(&store);
  // The first frame notices the waiting writes and sets the retry one second on, at 1.5 s.
  rt.step(0.5);
  EXPECT_EQ(store.retries, 0);
  EXPECT_DOUBLE_EQ(rt.nextDueTime(), 1.5);
  rt.step(0.5);
  EXPECT_EQ(store.retries, 0);
  // Time is now 1.5 s, so the first retry runs. The next is due at 2.5 s, which the following step
  // reaches exactly.
  rt.step(0.5);
  EXPECT_EQ(store.retries, 1);
  rt.step(1.0);
  EXPECT_EQ(store.retries, 2);  // and nothing waits any more
  // With nothing waiting, the store no longer gives the loop a reason to wake up.
  EXPECT_EQ(rt.nextDueTime(), std::numeric_limits<double>::infinity());
  rt.step(5);
  EXPECT_EQ(store.retries, 2);
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from the folder above, so it has to be declared after it.
  fs::path file = dir.path() / "save.db";
  LogCapture log;
};

TEST_F(SqliteStoreTest, ValuesSurviveAReopen) {
  {
    auto s = mg::SqliteStore::open(file);
    ASSERT_TRUE(s->persistent());
    s->setInt("coinBalance", 150);
    s->setString("currentLangCode", "DE");
    s->setInt("kind", 1);
    s->setString("kind", "now a string");
    s->setInt("gone", 3);
    s->deleteKey("gone");
    // The value is the length of the key in bytes, which would show a key that was cut short or
    // swapped with another of a different length.
    for (const auto& key : kAwkwardKeys) s->setInt(key, static_cast<int>(key.size()));
  }
  auto s = mg::SqliteStore::open(file);
  EXPECT_EQ(s->getInt("coinBalance"), 150);
  EXPECT_EQ(s->getString("currentLangCode"), "DE");
  EXPECT_EQ(s->getString("kind"), "now a string");
  EXPECT_EQ(s->getInt("kind", -1), -1);
  EXPECT_FALSE(s->hasKey("gone"));
  for (const auto& key : kAwkwardKeys) EXPECT_EQ(s->getInt(key, -1), static_cast<int>(key.size())) << key;
  // The three named keys that remain, plus the awkward ones. The deleted key is not counted.
  EXPECT_EQ(s->entries().size(), 3 + kAwkwardKeys.size());
  s->deleteAll();
  // Closes the database before another store opens the same file.
  s.reset();
  EXPECT_TRUE(mg::SqliteStore::open(file)->entries().empty());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(SqliteStoreTest, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Opened in the child, because a SQLite connection must not be carried across a fork.
    auto s = mg::SqliteStore::open(file);
    s->setInt("coinBalance", 42);
    s->setString("firstOpenDate", "-8585000000000000000");
    std::raise(SIGKILL);  // no destructor, no close, no checkpoint
    // A fallback should the signal fail. It leaves without running the parent's test clean-up in
    // the child, and the check for a signal below would then fail.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Both values must be in the file or its journal by the time the setters returned, since the
  // child had no chance to do anything later.
  auto s = mg::SqliteStore::open(file);
  EXPECT_EQ(s->getInt("coinBalance"), 42);
  EXPECT_EQ(s->getString("firstOpenDate"), "-8585000000000000000");
}

// Binary mode keeps the bytes as they are, which the comparisons of damaged and untouched files
// need.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(SqliteStoreTest, DamagedFileIsLoggedMovedAsideAndReplaced) {
  // A real save with enough rows to span many pages, cut in half.
  {
    auto s = mg::SqliteStore::open(file);
    for (int i = 0; i < 800; ++i) s->setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  // Read after the store has closed, when the rows are in the main file. The size check makes sure
  // that half of it really loses pages.
  const std::string fullSave = readAll(file);
  ASSERT_GT(fullSave.size(), 16384u);

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The three cases fail in different ways: no database header at all, a valid header with missing
  // pages, and nothing but the 100-byte header.
  const Case cases[] = {
      {"garbage", std::string(5000, '\x5a')},
      {"truncated", fullSave.substr(0, fullSave.size() / 2)},
      {"header only", fullSave.substr(0, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so the file set aside gets the number 1 again.
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    { std::ofstream(file, std::ios::binary) << c.bytes; }
    log.errors.clear();

    auto s = mg::SqliteStore::open(file);
    const fs::path aside = fs::path(file.string() + ".damaged-1");
    EXPECT_EQ(s->movedAside(), aside);
    ASSERT_TRUE(fs::exists(aside));
    // The damaged bytes are kept exactly, so nothing that might still be recovered is lost.
    EXPECT_EQ(readAll(aside), c.bytes);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(aside.string()), std::string::npos) << log.errors[0];

    EXPECT_TRUE(s->persistent());
    s->setInt("coinBalance", 9);
    s.reset();
    auto reopened = mg::SqliteStore::open(file);
    EXPECT_EQ(reopened->getInt("coinBalance"), 9);
    // The property describes this opening alone. The replacement is a sound save, and the earlier
    // incident is not reported again.
    EXPECT_TRUE(reopened->movedAside().empty());
  }
}

TEST_F(SqliteStoreTest, SecondDamagedFileGetsTheNextFreeName) {
  { std::ofstream(file.string() + ".damaged-1") << "older"; }
  { std::ofstream(file) << "not a database at all, just some text that is long enough"; }
  auto s = mg::SqliteStore::open(file);
  // Number 1 is taken, so the next free one is used, and the older file keeps its contents.
  EXPECT_EQ(s->movedAside(), fs::path(file.string() + ".damaged-2"));
  EXPECT_EQ(readAll(file.string() + ".damaged-1"), "older");
}

TEST_F(SqliteStoreTest, ForeignTableShapeCountsAsDamage) {
  // A valid database whose "kv" table is not ours.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The file is intact for SQLite, so only a check of the table's columns can tell that it is not
  // usable as a save.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (name TEXT, other INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  auto s = mg::SqliteStore::open(file);
  EXPECT_EQ(s->movedAside(), fs::path(file.string() + ".damaged-1"));
  EXPECT_TRUE(s->persistent());
  s->setInt("a", 1);
  s.reset();
  EXPECT_EQ(mg::SqliteStore::open(file)->getInt("a"), 1);
}

TEST_F(SqliteStoreTest, ValuesOfAnotherTypeAreSkippedNotMisread) {
  {
    auto s = mg::SqliteStore::open(file);
    s->setInt("good", 1);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The table lets SQLite store a real, a blob and an integer beyond 32 bits (9,000,000,000). Each
  // must read as missing rather than be rounded or cut to fit, and the rest of the save stays in
  // use.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES ('real', 2.5), ('blob', x'00ff'), ('huge', 9000000000)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto s = mg::SqliteStore::open(file);
  EXPECT_EQ(s->getInt("good"), 1);
  for (const char* key : {"real", "blob", "huge"}) EXPECT_FALSE(s->hasKey(key)) << key;
  EXPECT_TRUE(s->movedAside().empty());
}

TEST_F(SqliteStoreTest, UnreachableLocationIsUnavailableAndTriedAgainNotReplaced) {
  // A regular file where the save folder should be: no permission bits involved, so it
  // holds for every user.
  { std::ofstream(dir.path() / "blocked") << "x"; }
  const fs::path unreachable = dir.path() / "blocked" / "save.db";
  auto s = mg::SqliteStore::open(unreachable);
  EXPECT_FALSE(s->available());
  // A second attempt while the obstacle is still there fails too, without adding another log line.
  EXPECT_FALSE(s->reopen());
  s->setInt("coinBalance", 70);
  EXPECT_EQ(s->getInt("coinBalance"), 70);
  // The value is readable from memory at once and counts as waiting until the save can be opened.
  EXPECT_EQ(s->pendingWrites(), 1u);
  ASSERT_EQ(log.errors.size(), 1u);  // once, not on every try
  EXPECT_NE(log.errors[0].find(unreachable.string()), std::string::npos);
  EXPECT_EQ(log.errors[0].find("damaged"), std::string::npos) << log.errors[0];

  // The folder becomes usable: the save opens and what was written meanwhile is stored.
  fs::remove(dir.path() / "blocked");
  fs::create_directories(dir.path() / "blocked");
  // Opening also sends what was waiting, so no separate retry is needed before the store is
  // closed.
  ASSERT_TRUE(s->reopen());
  EXPECT_EQ(s->pendingWrites(), 0u);
  s.reset();
  EXPECT_EQ(mg::SqliteStore::open(unreachable)->getInt("coinBalance"), 70);
}

// SQLite treats a file of zero bytes as a new database, and the store does the same. Counting it
// as damage would leave a useless empty copy behind.
TEST_F(SqliteStoreTest, AnEmptyFileIsANewSaveNotADamagedOne) {
  { std::ofstream(file) << ""; }
  auto s = mg::SqliteStore::open(file);
  EXPECT_TRUE(s->available());
  EXPECT_TRUE(s->movedAside().empty());
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
  s->setInt("coinBalance", 3);
  s.reset();
  EXPECT_EQ(mg::SqliteStore::open(file)->getInt("coinBalance"), 3);
}

using Holder = mg::test::SaveHolder;

TEST_F(SqliteStoreTest, ALockedSaveAtOpenIsLeftAsItIsAndOpensOnceFree) {
  {
    auto s = mg::SqliteStore::open(file);
    s->setInt("coinBalance", 510);
  }
  const std::string before = readAll(file);
  Holder holder(file);
  ASSERT_TRUE(holder.ok);
  auto s = mg::SqliteStore::open(file);
  // Being locked says nothing about the contents, so the file is neither moved nor replaced.
  // Treating it as damage would take the player's progress away while another program merely has
  // it open.
  EXPECT_FALSE(s->available());
  EXPECT_NE(s->problem().find("locked"), std::string::npos) << s->problem();
  EXPECT_TRUE(s->movedAside().empty());
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].find("damaged"), std::string::npos) << log.errors[0];
  holder.release();
  // Not a byte may have changed while the save was held by the other side.
  EXPECT_EQ(readAll(file), before);
  ASSERT_TRUE(s->reopen());
  EXPECT_EQ(s->getInt("coinBalance"), 510);
}

TEST_F(SqliteStoreTest, WritesFailingWhileTheSaveIsHeldArePendingAndStoredLater) {
  auto s = mg::SqliteStore::open(file);
  s->setInt("coinBalance", 500);
  {
    // This statement takes SQLite's write lock without changing anything, so the store's own
    // writes fail while its connection stays open.
    Holder holder(file, "BEGIN IMMEDIATE");
    ASSERT_TRUE(holder.ok);
    {
      mg::StoreAction level(*s);
      s->setInt("coinBalance", 510);
      s->setInt("Squares", 4);
    }
    s->setString("lastAccessedDate", "-1");
    // Two writes from the action and the single one after it. The failed retry below must neither
    // lose nor duplicate them.
    EXPECT_EQ(s->pendingWrites(), 3u);
    EXPECT_FALSE(s->persistent());
    EXPECT_EQ(s->getInt("coinBalance"), 510);  // the game plays on with its values
    s->retryPending();
    EXPECT_EQ(s->pendingWrites(), 3u);
    EXPECT_EQ(log.errors.size(), 1u) << "one line for the trouble, not one per try";
  }
  // The holder's scope has ended and the lock is gone, so one retry stores everything.
  s->retryPending();
  EXPECT_EQ(s->pendingWrites(), 0u);
  EXPECT_TRUE(s->persistent());
  s.reset();
  auto reopened = mg::SqliteStore::open(file);
  EXPECT_EQ(reopened->getInt("coinBalance"), 510);
  EXPECT_EQ(reopened->getInt("Squares"), 4);
  EXPECT_EQ(reopened->getString("lastAccessedDate"), "-1");
}

// Deleted or replaced by another program while the game runs: the file it names is made
// anew and gets the whole progress, not only the next write.
TEST_F(SqliteStoreTest, ASaveDeletedOrReplacedUnderTheGameIsWrittenAgainWhole) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced by an empty file" : "deleted");
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    auto s = mg::SqliteStore::open(file);
    s->setInt("coinBalance", 510);
    s->setString("currentLangCode", "DE");
    // On POSIX systems an open file survives the removal of its name. Writes through the old
    // connection could succeed and still be lost at exit, so the store has to notice that the path
    // no longer leads to its file.
    fs::remove(file);
    // Creates a different, empty file under the same name, so a check for mere existence would not
    // be enough.
    if (replaced) std::ofstream(file) << "";
    s->setInt("Squares", 2);
    EXPECT_TRUE(s->persistent());
    // Opened while the first store is still alive, so the values must already be in the file under
    // that name and not wait for a close.
    auto reopened = mg::SqliteStore::open(file);
    EXPECT_EQ(reopened->getInt("coinBalance"), 510);
    EXPECT_EQ(reopened->getString("currentLangCode"), "DE");
    EXPECT_EQ(reopened->getInt("Squares"), 2);
  }
  // Recovering this way is not reported as an error, since the complete progress was in memory.
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(SqliteStoreTest, ManyPendingActionsStayBoundedByTheKeys) {
  auto s = mg::SqliteStore::open(file);
  Holder holder(file, "BEGIN IMMEDIATE");
  ASSERT_TRUE(holder.ok);
  // Not 1 s per write while held: each retry waits only briefly.
  for (int i = 0; i < 300; ++i) {
    mg::StoreAction action(*s);
    s->setInt("coinBalance", i);
    s->setInt("sessionOfDay_" + std::to_string(i % 5), i);
  }
  // The 300 actions make 600 writes, but only six distinct keys are involved, so merging keeps the
  // number waiting below a fixed bound.
  EXPECT_LE(s->pendingWrites(), 2 * mg::SaveJournal::kMaxWaitingBatches + 6);
  holder.release();
  s->retryPending();
  EXPECT_EQ(s->pendingWrites(), 0u);
  s.reset();
  auto reopened = mg::SqliteStore::open(file);
  EXPECT_EQ(reopened->getInt("coinBalance"), 299);
  // The last round, 299, falls on remainder 4 when divided by 5, so this key and the coins both
  // end at 299.
  EXPECT_EQ(reopened->getInt("sessionOfDay_4"), 299);
}

// A kill inside an action leaves none of it; after the action all of it.
TEST_F(SqliteStoreTest, AnActionIsStoredWholeOrNotAtAll) {
  for (const bool killBeforeTheEnd : {true, false}) {
    SCOPED_TRACE(killBeforeTheEnd ? "killed inside" : "killed after");
    fs::remove(file);
    // The killed child of the previous round leaves its side files behind. Next to a new database
    // they would not belong to it, so they go together with the main file.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    {
      auto s = mg::SqliteStore::open(file);
      // The starting value, stored and closed before the fork, is what must be found again if the
      // action is not completed.
      s->setInt("coinBalance", 100);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto s = mg::SqliteStore::open(file);
      // Begun by hand rather than through a StoreAction, so that the child can be killed before or
      // after the end as the case requires.
      s->beginAction();
      s->setInt("DailyBonusDayComplited", 1);
      s->setString("DailyBonusDayComplitedDate", "638000000000000000");
      s->setInt("coinBalance", 125);
      if (!killBeforeTheEnd) s->endAction();
      std::raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = mg::SqliteStore::open(file);
    // The first key tells whether the action arrived, and the other two must agree with it: the
    // date is present and the coins are 125, or the date is missing and the coins are still 100.
    const bool claimed = s->hasKey("DailyBonusDayComplited");
    EXPECT_EQ(claimed, !killBeforeTheEnd);
    EXPECT_EQ(s->hasKey("DailyBonusDayComplitedDate"), claimed);
    EXPECT_EQ(s->getInt("coinBalance"), claimed ? 125 : 100);
  }
}

TEST_F(SqliteStoreTest, ASaveThatIsNotOursIsDamagedAndItsValuesRecovered) {
  struct Case {
    const char* name;
    const char* sql;
  };
  // In both cases the key and value columns can be read, but the table cannot serve as the store's
  // own: one lacks the primary key and the other is a view.
  const Case cases[] = {
      {"table without a primary key", "CREATE TABLE kv (key TEXT, value); INSERT INTO kv VALUES ('coinBalance', 510)"},
      {"a view in its place",
       "CREATE TABLE t (key TEXT, value); INSERT INTO t VALUES ('coinBalance', 510); CREATE VIEW kv AS SELECT * FROM t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
      auto s = mg::SqliteStore::open(file);
      EXPECT_EQ(s->movedAside(), fs::path(file.string() + ".damaged-1"));
      // The file is moved aside as damaged, yet its readable value is carried into the new save.
      EXPECT_EQ(s->getInt("coinBalance"), 510);
      // Touches a different key on purpose, so the recovered coins reach the new file only if the
      // store wrote them there itself.
      s->setInt("Squares", 2);
    }
    // The next launch still has the recovered value, not only what the session rewrote.
    auto s = mg::SqliteStore::open(file);
    EXPECT_TRUE(s->movedAside().empty());
    EXPECT_EQ(s->getInt("coinBalance"), 510);
    EXPECT_EQ(s->getInt("Squares"), 2);
  }
}

TEST_F(SqliteStoreTest, ASymbolicLinkInPlaceOfTheSaveIsNotFollowed) {
  const fs::path target = dir.path() / "elsewhere.txt";
  { std::ofstream(target) << "not yours"; }
  fs::create_symlink(target, file);
  auto s = mg::SqliteStore::open(file);
  EXPECT_FALSE(s->available());
  // The write stays in memory. Following the link would have put a database over a file that
  // belongs to something else.
  s->setInt("coinBalance", 1);
  s.reset();
  EXPECT_EQ(readAll(target), "not yours");
  // The link itself must also remain, neither moved aside nor replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(file));
  ASSERT_FALSE(log.errors.empty());
  EXPECT_NE(log.errors[0].find("symbolic link"), std::string::npos) << log.errors[0];
}

TEST_F(SqliteStoreTest, AReadOnlySaveIsLoadedAndCalledReadOnlyNotDamaged) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through read-only permissions; the kill test covers this as nobody";
  {
    auto s = mg::SqliteStore::open(file);
    s->setInt("coinBalance", 510);
  }
  // Without write permission on the folder, SQLite cannot create its side files there, although
  // the save itself may still be writable.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    auto s = mg::SqliteStore::open(file);
    // Given back right after opening, so that the folder can be deleted even if a check below ends
    // the test early.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_TRUE(s->movedAside().empty());
    ASSERT_FALSE(log.errors.empty());
    for (const auto& line : log.errors) EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
    EXPECT_NE(log.errors[0].find("read-only"), std::string::npos) << log.errors[0];
  }
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
  // The save is found in its old place with its old value once the folder is writable again.
  EXPECT_EQ(mg::SqliteStore::open(file)->getInt("coinBalance"), 510);
}

// A save on read-only media (here a read-only bind mount) is loaded and played on with
// its writes waiting, whatever side files a clean quit or a kill left beside it, and
// without ever showing a state older than the one last stored: a journal whose index is
// gone cannot be read on such media, so that save stays unloaded rather than be read
// without its last writes.
TEST_F(SqliteStoreTest, ASaveOnReadOnlyMediaIsLoadedWithItsLatestStateAndWritesWait) {
  {
    auto s = mg::SqliteStore::open(file);
    s->setInt("coinBalance", 510);
  }
  // Taken after the store closed, so the main file alone holds the state, with 510 coins.
  const fs::path clean = dir.path() / "clean";
  fs::create_directories(clean);
  fs::copy_file(file, clean / "save.db");
  // A later write still in the journal, as a killed game leaves it.
  const fs::path killed = dir.path() / "killed";
  fs::create_directories(killed);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Stops SQLite from moving the journal into the main file by itself, so the update to 777
    // stays in the -wal file.
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 777 WHERE key = 'coinBalance'", nullptr, nullptr, nullptr), SQLITE_OK);
    // Copied while the connection is open, because closing the last connection would write the
    // journal back and delete both side files.
    for (const char* part : {"", "-wal", "-shm"}) fs::copy_file(file.string() + part, killed / (std::string("save.db") + part));
    sqlite3_close(db);
  }
  const fs::path journalOnly = dir.path() / "journal-only";
  fs::create_directories(journalOnly);
  // The same state without the -shm index. The main file still says 510 and the journal 777, so a
  // reader that ignored the journal would show old coins.
  for (const char* part : {"", "-wal"}) fs::copy_file(killed / (std::string("save.db") + part), journalOnly / (std::string("save.db") + part));

  struct Case {
    const char* what;
    fs::path folder;
    std::optional<int> coins;  // none: the save is not loaded
  };
  for (const Case& c : {Case{"after a clean quit", clean, 510}, Case{"after a kill", killed, 777},
                        Case{"a journal without its index", journalOnly, std::nullopt}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, std::string>> before;
    // Names and full contents are recorded, then sorted, because a directory is listed in no
    // particular order.
    for (const auto& entry : fs::directory_iterator(c.folder))
      before.emplace_back(entry.path().filename().string(), readAll(entry.path()));
    std::sort(before.begin(), before.end());
    // Characters that mean something in a file URI, in the path the save is opened by.
    mg::test::ReadOnlyMount mount(c.folder, dir.path() / "media?mode=rwc#%41");
    // Mounting may not be permitted where the tests run. That is a skip, not a failure of the
    // store.
    if (!mount.ok()) GTEST_SKIP() << "no read-only media to try: " << mount.why;
    // In a file URI, ? begins the parameters, # ends the path and %41 stands for A. If the path
    // were not escaped, a different file would be named and the mode parameter could ask for a
    // writable one.
    auto s = mg::SqliteStore::open(mount.at / "save.db");
    if (!c.coins) {
      EXPECT_FALSE(s->available());
      EXPECT_FALSE(s->problem().empty());
    } else if (!s->available()) {
      ADD_FAILURE() << "not loaded: " << s->problem();
    } else {
      EXPECT_EQ(s->getInt("coinBalance"), *c.coins);
      // The new value is playable from memory but cannot be stored, so it stays the one waiting
      // write even after a retry.
      s->setInt("coinBalance", 1000);
      EXPECT_EQ(s->getInt("coinBalance"), 1000);
      EXPECT_EQ(s->pendingWrites(), 1u);
      EXPECT_NE(s->problem().find("read-only"), std::string::npos) << s->problem();
      s->retryPending();
      EXPECT_EQ(s->pendingWrites(), 1u);
      EXPECT_TRUE(s->movedAside().empty());
    }
    // The store is closed before the second listing, so that anything it might do on closing is
    // included in the comparison.
    s.reset();
    std::vector<std::pair<std::string, std::string>> after;
    for (const auto& entry : fs::directory_iterator(c.folder))
      after.emplace_back(entry.path().filename().string(), readAll(entry.path()));
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);  // nothing written, nothing made or moved
  }
}

}  // namespace
