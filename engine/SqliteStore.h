#pragma once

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
// from there; every write is its own committed transaction before the call returns.
// A damaged file is logged, renamed aside to "<file>.damaged-<n>" (with whatever rows could
// still be read carried over) and a new file takes its place. A location that cannot be
// written is logged once and the store goes on in memory. Never throws.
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

  const std::filesystem::path& file() const { return file_; }
  // False once writes to the file have failed; values then live in memory only.
  bool persistent() const { return db_ != nullptr; }
  // Where a damaged file was moved to at open, empty if none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  explicit SqliteStore(std::filesystem::path file);
  void openFile();
  enum class OpenResult { Ok, Damaged, Unwritable };
  OpenResult tryOpen(std::string& problem, std::vector<Entry>& salvaged);
  bool prepareStatements();
  void moveAside(const std::string& problem);
  void closeDatabase();
  void writeFailed(const char* what);
  void bindAndRun(sqlite3_stmt* statement, const char* what);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  MemoryStore cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* setStatement_ = nullptr;
  sqlite3_stmt* deleteStatement_ = nullptr;
  sqlite3_stmt* deleteAllStatement_ = nullptr;
};

}  // namespace mg
