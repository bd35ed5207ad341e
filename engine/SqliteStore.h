#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/SaveJournal.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mg {

// The player's save: one SQLite file. Every value is loaded into memory at open and read
// from there; the journal (SaveJournal) hands each write, or each action's writes
// together, to the file as one committed transaction, before the call returns. Never throws.
//
// Damage and trouble are told apart:
// - A file SQLite reports as not a database or corrupt, or whose table is not ours, is
//   damaged: logged, renamed aside to "<file>.damaged-<n>", and a new file takes its place
//   with whatever rows could still be read.
// - Busy, locked, full, read-only and I/O errors are transient: the file is never touched.
//   At open, a save whose values cannot be read leaves the store unavailable (reopen()
//   tries again). Later, a write that fails is kept by the journal and written again.
// - A file deleted or replaced under the game is made anew and gets the whole progress.
class SqliteStore final : private SaveBackend, public SaveJournal {
 public:
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // True once the file's values are loaded; a game must not start from an unavailable save.
  bool available() const { return available_; }
  // Tries to load a save that was unavailable; true once it is.
  bool reopen();
  // Why the save is unavailable or its writes wait, empty when all is well.
  const std::string& problem() const { return available_ ? trouble() : problem_; }
  // True while every write has reached the file.
  bool persistent() const { return available_ && allStored(); }
  // Where a damaged file was moved to at open, empty if none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  enum class Verdict { Ok, Damaged, Transient };

  explicit SqliteStore(std::filesystem::path file);
  void write(unsigned ticket, const SaveBatch& batch) override;
  bool load();
  Verdict connect(std::string& problem);
  Verdict connectAs(bool asItIs, std::string& problem);
  bool onReadOnlyMedia() const;
  Verdict checkSchema(std::string& problem);
  bool makeWritable(std::string& why);
  bool prepareStatements();
  bool moveAside(const std::string& problem);
  void closeDatabase();
  bool stillOurFile() const;
  bool commit(const SaveBatch& batch, std::string& why);
  std::string describeTrouble(const std::string& why) const;

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  bool available_ = false;
  std::string problem_;
  // The file the connection has open, to see it deleted or replaced under the game.
  bool knowFile_ = false;
  unsigned long long fileDevice_ = 0, fileInode_ = 0;
  sqlite3_stmt* setStatement_ = nullptr;
  sqlite3_stmt* deleteStatement_ = nullptr;
  sqlite3_stmt* deleteAllStatement_ = nullptr;
};

}  // namespace mg
