#include "engine/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <system_error>

#include "engine/Log.h"

namespace mg {
namespace {

namespace fs = std::filesystem;

// A first write waits this long for another program's lock; retries of pending writes
// wait only briefly, so that a frame never stalls long while the save is held.
constexpr int kBusyMs = 1000;
constexpr int kRetryBusyMs = 50;

// SQLite leaves the handle null when it cannot even allocate one, so there is no connection to ask
// for a message.
std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Only SQLite's own verdict on the bytes makes a save damaged; busy, locked, full,
// read-only, permission and I/O errors say nothing about the file.
bool isDamage(int code) {
  code &= 0xFF;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Runs a statement that may return rows and ignores them.
int run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads every (key, value) row it can; stops at the first error. True if all rows were read.
bool readRows(sqlite3* db, std::vector<KeyValueStore::Entry>& rows, std::string& problem, int& code) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr) != SQLITE_OK) {
    problem = errorText(db);
    code = sqlite3_errcode(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (!keyText) continue;
    KeyValueStore::Entry entry;
    entry.key.assign(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const int type = sqlite3_column_type(select, 1);
    if (type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(select, 1);
      if (value < INT_MIN || value > INT_MAX) {
        Log::warning("save value of key \"" + entry.key + "\" is out of range; ignored");
        continue;
      }
      entry.isInt = true;
      entry.intValue = static_cast<int>(value);
    } else if (type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      entry.stringValue.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 1)));
    } else {
      Log::warning("save value of key \"" + entry.key + "\" is neither an int nor a string; ignored");
      continue;
    }
    rows.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) {
    problem = errorText(db);
    code = sqlite3_errcode(db);
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE;
}

// The first text column of a one-row query, or nullopt with `code` set on an error.
bool firstText(sqlite3* db, const char* sql, std::string& text, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return false;
  const int rc = sqlite3_step(statement);
  text.clear();
  if (rc == SQLITE_ROW) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    text = value ? value : "";
  }
  code = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
  sqlite3_finalize(statement);
  return code == SQLITE_OK;
}

// A file URI for SQLite with every byte outside the plain set escaped, so that no '?',
// '#' or '%' in the player's path is read as a parameter.
std::string fileUri(const fs::path& file, const char* parameters) {
  std::error_code ec;
  const std::string path = fs::absolute(file, ec).string();
  std::string uri = "file:";
  static const char* hex = "0123456789ABCDEF";
  for (const char c : ec ? file.string() : path) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += hex[u >> 4];
      uri += hex[u & 15];
    }
  }
  return uri + "?" + parameters;
}

bool present(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file)
    : SaveJournal(static_cast<SaveBackend&>(*this), file.string(), true), file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
  finish();
  closeDatabase();
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(file));
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  store->load();
  return store;
}

bool SqliteStore::reopen() { return available_ || load(); }

// Opens the file and checks it. On Damaged the database stays open, so that what can be
// read is read; on Transient it is closed.
SqliteStore::Verdict SqliteStore::connect(std::string& problem) {
  const Verdict verdict = connectAs(false, problem);
  if (verdict != Verdict::Transient || !onReadOnlyMedia()) return verdict;
  // SQLite reads a save kept in WAL mode only with its index file beside it, which read-only
  // media cannot take. With no journal beside the file, the file alone is the whole save:
  // it is read as it is (SQLite's immutable open: no index, no locks; the one-game lock
  // keeps other copies out), its journal mode left as stored.
  std::string why;
  const Verdict asItIs = connectAs(true, why);
  if (asItIs == Verdict::Transient) return verdict;
  problem = why;
  return asItIs;
}

// True when the folder cannot be written and the file has no journal beside it, which a
// read of the file alone would miss (a killed game's last writes).
bool SqliteStore::onReadOnlyMedia() const {
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  if (!present(file_) || ::access(folder.c_str(), W_OK) == 0) return false;
  for (const char* side : {"-wal", "-journal"})
    if (present(fs::path(file_).concat(side))) return false;
  return true;
}

SqliteStore::Verdict SqliteStore::connectAs(bool asItIs, std::string& problem) {
  closeDatabase();
  readOnly_ = false;
  std::error_code ec;
  if (fs::is_symlink(file_, ec)) {
    problem = "the file is a symbolic link, which is not followed";
    return Verdict::Transient;
  }
  const int flags = asItIs ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW
                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  const std::string name = asItIs ? fileUri(file_, "immutable=1") : file_.string();
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    problem = errorText(db_);
    closeDatabase();
    return isDamage(code) ? Verdict::Damaged : Verdict::Transient;
  }
  sqlite3_busy_timeout(db_, problem_.empty() && trouble().empty() ? kBusyMs : kRetryBusyMs);
  struct stat st {};
  knowFile_ = ::stat(file_.c_str(), &st) == 0;
  fileDevice_ = st.st_dev;
  fileInode_ = st.st_ino;

  std::string verdict;
  int code = SQLITE_OK;
  if (!firstText(db_, "PRAGMA quick_check", verdict, code)) {
    problem = errorText(db_);
    if (isDamage(code)) return Verdict::Damaged;
    closeDatabase();
    return Verdict::Transient;
  }
  if (verdict != "ok") {
    problem = verdict;
    return Verdict::Damaged;
  }
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  const Verdict schema = checkSchema(problem);
  if (schema == Verdict::Transient) closeDatabase();
  if (schema != Verdict::Ok) return schema;
  if (!readOnly_) {
    // WAL with full sync: a write that has returned survives the process being killed.
    run(db_, "PRAGMA journal_mode=WAL");
    run(db_, "PRAGMA synchronous=FULL");
  }
  return Verdict::Ok;
}

// Ours is one table "kv" with a primary key "key" and a column "value". Anything else
// under that name (a view, a table without the key) would lose values on the next write.
SqliteStore::Verdict SqliteStore::checkSchema(std::string& problem) {
  std::string type;
  int code = SQLITE_OK;
  if (!firstText(db_, "SELECT type FROM sqlite_master WHERE name = 'kv'", type, code)) {
    problem = errorText(db_);
    return isDamage(code) ? Verdict::Damaged : Verdict::Transient;
  }
  if (type.empty()) return Verdict::Ok;  // a new save; the table is made before the first write
  if (type != "table") {
    problem = "its \"kv\" is a " + type + ", not the save's table";
    return Verdict::Damaged;
  }
  sqlite3_stmt* info = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &info, nullptr) != SQLITE_OK) {
    problem = errorText(db_);
    return isDamage(sqlite3_errcode(db_)) ? Verdict::Damaged : Verdict::Transient;
  }
  int columns = 0;
  bool keyIsPrimary = false, hasValue = false;
  int rc;
  while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
    ++columns;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    const std::string column = name ? name : "";
    if (column == "key") keyIsPrimary = sqlite3_column_int(info, 5) == 1;
    if (column == "value") hasValue = true;
  }
  sqlite3_finalize(info);
  if (rc != SQLITE_DONE) {
    problem = errorText(db_);
    return isDamage(sqlite3_errcode(db_)) ? Verdict::Damaged : Verdict::Transient;
  }
  if (columns != 2 || !keyIsPrimary || !hasValue) {
    problem = "its \"kv\" table is not the save's (a key column that is the primary key, and a value)";
    return Verdict::Damaged;
  }
  return Verdict::Ok;
}

bool SqliteStore::load() {
  std::string why;
  Verdict verdict = connect(why);
  std::vector<Entry> rows;
  if (verdict == Verdict::Ok) {
    int code = SQLITE_OK;
    std::string readWhy;
    const bool hasTable = [&] {
      std::string type;
      int c = SQLITE_OK;
      return firstText(db_, "SELECT type FROM sqlite_master WHERE name = 'kv'", type, c) && !type.empty();
    }();
    if (hasTable && !readRows(db_, rows, readWhy, code)) {
      why = readWhy;
      verdict = isDamage(code) ? Verdict::Damaged : Verdict::Transient;
      if (verdict == Verdict::Transient) closeDatabase();
    }
  } else if (verdict == Verdict::Damaged && db_) {
    std::string ignored;
    int code = SQLITE_OK;
    readRows(db_, rows, ignored, code);
  }

  if (verdict == Verdict::Transient) {
    const std::string text = describeTrouble(why);
    if (text != problem_)
      Log::error("save file " + file_.string() + " cannot be opened right now (" + text +
                 "); it is left as it is and tried again");
    problem_ = text;
    return false;
  }

  if (verdict == Verdict::Damaged) {
    closeDatabase();
    if (moveAside(why)) {
      std::string freshWhy;
      if (connect(freshWhy) != Verdict::Ok) closeDatabase();
      Log::error("save file " + file_.string() + " was damaged (" + why + "); moved it to " + movedAside_.string() +
                 " and started a new one with " + std::to_string(rows.size()) + " recovered values");
    }
  } else if (readOnly_) {
    Log::error("save file " + file_.string() + " is read-only (" +
               describeTrouble("SQLite could open it for reading only") +
               "); progress is loaded but cannot be saved until it can be written");
  }
  available_ = true;
  problem_.clear();
  // The recovered values go into the new file as one action, ahead of the writes made meanwhile.
  loaded(rows, verdict == Verdict::Damaged);
  return true;
}

// A connection that can write, with the table and statements ready.
bool SqliteStore::makeWritable(std::string& why) {
  if (db_ && !readOnly_ && setStatement_) return true;
  if (!db_ || readOnly_) {
    // Reconnect: a folder made writable again is seen only by a new connection.
    if (connect(why) != Verdict::Ok) {
      closeDatabase();
      return false;
    }
  }
  if (readOnly_) {
    why = "the file is read-only";
    return false;
  }
  if (run(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)") != SQLITE_OK ||
      !prepareStatements()) {
    why = errorText(db_);
    closeDatabase();
    return false;
  }
  return true;
}

// The upsert lets one statement serve both new and existing keys. If a later statement fails to
// prepare, closeDatabase() finalizes the earlier ones.
bool SqliteStore::prepareStatements() {
  return sqlite3_prepare_v2(db_,
                            "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, &setStatement_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &deleteStatement_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM kv", -1, &deleteAllStatement_, nullptr) == SQLITE_OK;
}

bool SqliteStore::moveAside(const std::string& problem) {
  std::error_code ec;
  fs::path aside;
  for (int n = 1; n < 10000; ++n) {
    aside = file_;
    aside += ".damaged-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    Log::error("save file " + file_.string() + " is damaged (" + problem + ") and cannot be moved aside (" +
               describeTrouble(ec.message()) + "); the values that could be read are used and kept to be saved later");
    return false;
  }
  // A journal left next to the damaged file must not be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = file_;
    side += suffix;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::path sideAside = aside;
    sideAside += suffix;
    fs::rename(side, sideAside, ec);
    if (ec) fs::remove(side, ec);
  }
  movedAside_ = aside;
  return true;
}

// May be called repeatedly, as finalizing a null statement does nothing and the pointers are
// cleared. Statements are finalized before their connection is closed.
void SqliteStore::closeDatabase() {
  for (sqlite3_stmt** statement : {&setStatement_, &deleteStatement_, &deleteAllStatement_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Names the trouble in the player's terms where the folder or file explains it.
std::string SqliteStore::describeTrouble(const std::string& why) const {
  std::error_code ec;
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  if (fs::exists(file_, ec) && ::access(file_.c_str(), W_OK) != 0)
    return why + "; the file " + file_.string() + " is read-only";
  if (fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) != 0)
    return why + "; the folder " + folder.string() + " is read-only";
  return why;
}

// --- writes ------------------------------------------------------------------------

// True unless the file's name now leads elsewhere or nowhere (deleted, replaced).
bool SqliteStore::stillOurFile() const {
  if (!knowFile_) return true;
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0) return errno != ENOENT;
  return st.st_dev == fileDevice_ && st.st_ino == fileInode_;
}

// One batch as one transaction. Nothing reaches a file whose values were never loaded:
// the journal holds every batch until load() succeeds.
void SqliteStore::write(unsigned ticket, const SaveBatch& batch) {
  if (!stillOurFile()) {
    // Writing on would only reach a file no one opens again; the next write makes it anew.
    closeDatabase();
    knowFile_ = false;
    written(ticket, Outcome::Lost);
    return;
  }
  std::string why;
  if (!makeWritable(why) || !commit(batch, why)) {
    if (db_) sqlite3_busy_timeout(db_, kRetryBusyMs);
    written(ticket, Outcome::Failed, describeTrouble(why));
    return;
  }
  sqlite3_busy_timeout(db_, kBusyMs);
  written(ticket, Outcome::Stored);
}

bool SqliteStore::commit(const SaveBatch& batch, std::string& why) {
  if (run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
    why = errorText(db_);
    return false;
  }
  for (const SaveWrite& w : batch) {
    sqlite3_stmt* statement = deleteAllStatement_;
    if (w.kind == SaveWrite::Kind::Set) {
      statement = setStatement_;
      sqlite3_bind_text(statement, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
      if (w.isInt)
        sqlite3_bind_int64(statement, 2, w.intValue);
      else
        sqlite3_bind_text(statement, 2, w.stringValue.data(), static_cast<int>(w.stringValue.size()), SQLITE_TRANSIENT);
    } else if (w.kind == SaveWrite::Kind::Delete) {
      statement = deleteStatement_;
      sqlite3_bind_text(statement, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
      // The error text is kept across the rollback, which would replace it.
      why = errorText(db_);
      if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
      return false;
    }
  }
  if (run(db_, "COMMIT") != SQLITE_OK) {
    why = errorText(db_);
    if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
    return false;
  }
  return true;
}

}  // namespace mg
