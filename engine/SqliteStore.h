#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mg {

// The player's save: one SQLite file. Every value is loaded into memory at open and read
// from there. Each write, or each action's writes together, is one committed transaction
// before the call returns. Never throws.
//
// Damage and trouble are told apart:
// - A file SQLite reports as not a database or corrupt, or whose table is not ours, is
//   damaged: logged, renamed aside to "<file>.damaged-<n>", and a new file takes its place
//   with whatever rows could still be read.
// - Busy, locked, full, read-only and I/O errors are transient: the file is never touched.
//   At open, a save whose values cannot be read leaves the store unavailable (reopen()
//   tries again). Later, a write that fails is kept pending, in order and grouped by
//   action, and written by retryPending() or the next write once the file works again.
class SqliteStore final : public KeyValueStore {
 public:
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(const std::string& key, int defaultValue = 0) const override;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const override;
  void setInt(const std::string& key, int value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<Entry> entries() const override;

  void beginAction() override;
  void endAction() override;
  size_t pendingWrites() const override;
  void retryPending() override;

  const std::filesystem::path& file() const { return file_; }
  // True once the file's values are loaded; a game must not start from an unavailable save.
  bool available() const { return available_; }
  // Tries to load a save that was unavailable; true once it is.
  bool reopen();
  // Why the save is unavailable or its writes are pending, empty when all is well.
  const std::string& problem() const { return problem_; }
  // True while every write has reached the file.
  bool persistent() const { return available_ && pending_.empty(); }
  // Where a damaged file was moved to at open, empty if none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

  // Pending actions beyond this many are merged into one (each key's last value), so a
  // long stretch without a disk keeps memory bounded by the number of keys.
  static constexpr size_t kMaxPendingActions = 64;

 private:
  struct Write {
    enum class Kind { Set, Delete, DeleteAll } kind = Kind::Set;
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string stringValue;
  };
  using Action = std::vector<Write>;
  enum class Verdict { Ok, Damaged, Transient };

  explicit SqliteStore(std::filesystem::path file);
  bool load();
  Verdict connect(std::string& problem);
  Verdict connectAs(bool asItIs, std::string& problem);
  bool onReadOnlyMedia() const;
  Verdict checkSchema(std::string& problem);
  bool makeWritable(std::string& why);
  bool prepareStatements();
  bool moveAside(const std::string& problem);
  void closeDatabase();
  void record(Write write);
  bool flush(bool retrying = false);
  bool commit(const Action& action, std::string& why);
  void mergePending();
  void failed(const std::string& why);
  std::string describeTrouble(const std::string& why) const;

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  MemoryStore cache_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  bool available_ = false;
  std::string problem_;
  int depth_ = 0;
  Action open_;
  std::deque<Action> pending_;
  sqlite3_stmt* setStatement_ = nullptr;
  sqlite3_stmt* deleteStatement_ = nullptr;
  sqlite3_stmt* deleteAllStatement_ = nullptr;
};

}  // namespace mg
