/*
 * Key-value storage that answers reads from cache_ and mirrors writes into one table, kv. open()
 * builds the object and runs openFile(), which calls tryOpen() once, and again after moveAside()
 * has renamed a damaged file. db_ decides the mode: while it is set, setters and deletes change
 * cache_ and then run a prepared statement; once closeDatabase() has cleared it, they stop after
 * cache_. A failed write passes from bindAndRun() to writeFailed(), which closes the database, and
 * nothing reopens it afterwards.
 */
#include "engine/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

#include "engine/Log.h"

namespace mg {
namespace {

// SQLite leaves the handle null when it cannot even allocate one, so there is no connection to ask
// for a message.
std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a statement that may return rows and ignores them.
int run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads every (key, value) row it can; stops at the first error. True if all rows were read.
bool readRows(sqlite3* db, std::vector<KeyValueStore::Entry>& rows, std::string& problem) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr) != SQLITE_OK) {
    problem = errorText(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // A null key would leave the entry without a name, so the row is skipped.
    if (!keyText) continue;
    KeyValueStore::Entry entry;
    entry.key.assign(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    // Read before the value is fetched as text, because a conversion by SQLite may leave the
    // reported type undefined.
    const int type = sqlite3_column_type(select, 1);
    if (type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(select, 1);
      // SQLite integers have 64 bits. With a 32-bit int, a stored 3000000000 exceeds 2147483647
      // and is dropped rather than wrapped to a negative number.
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
  // The message must be taken before the statement is finalized. Rows read before the error stay
  // in `rows`, which is what makes salvage possible.
  if (rc != SQLITE_DONE) problem = errorText(db);
  sqlite3_finalize(select);
  return rc == SQLITE_DONE;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() { closeDatabase(); }

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(file));
  store->openFile();
  return store;
}

// Ok leaves the database open and the cache loaded. Unwritable leaves the file where it is and
// goes on in memory. Damaged moves the file away, tries once more with a fresh one and writes the
// salvaged rows into it.
void SqliteStore::openFile() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  std::string problem;
  std::vector<Entry> salvaged;
  OpenResult result = tryOpen(problem, salvaged);
  if (result == OpenResult::Ok) return;
  if (result == OpenResult::Unwritable) {
    Log::error("save file " + file_.string() + " cannot be written (" + problem +
               "); settings are kept in memory for this session only");
    return;
  }

  moveAside(problem);
  // An empty movedAside_ means the rename failed, so the damaged file still holds the name. The
  // salvaged rows go to the cache alone.
  if (movedAside_.empty()) {
    for (const Entry& e : salvaged) e.isInt ? cache_.setInt(e.key, e.intValue) : cache_.setString(e.key, e.stringValue);
    return;
  }
  std::string secondProblem;
  std::vector<Entry> ignored;
  if (tryOpen(secondProblem, ignored) != OpenResult::Ok) {
    Log::error("cannot create a new save file " + file_.string() + " (" + secondProblem +
               "); settings are kept in memory for this session only");
  }
  // If the second open failed, db_ is null and these setters fill only the cache, so the salvaged
  // values can still be read in this session.
  for (const Entry& e : salvaged) e.isInt ? setInt(e.key, e.intValue) : setString(e.key, e.stringValue);
  Log::error("save file " + file_.string() + " was damaged (" + problem + "); moved it to " + movedAside_.string() +
             " and started a new one with " + std::to_string(salvaged.size()) + " recovered values");
}

// Opens the file, checks it and loads its values. On failure the database is closed again
// and `problem` says why.
SqliteStore::OpenResult SqliteStore::tryOpen(std::string& problem, std::vector<Entry>& salvaged) {
  auto fail = [&](OpenResult result, std::string why) {
    problem = std::move(why);
    closeDatabase();
    return result;
  };

  std::error_code ec;
  // SQLite would accept a zero-length file as a new, empty database, so it is caught here. A file
  // that does not exist passes this test and is created by the open below.
  if (std::filesystem::is_regular_file(file_, ec) && std::filesystem::file_size(file_, ec) == 0 && !ec)
    return fail(OpenResult::Damaged, "the file is empty");

  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // The code and message are copied before fail() closes the handle they come from.
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    std::string why = errorText(db_);
    return fail(code == SQLITE_CANTOPEN ? OpenResult::Unwritable : OpenResult::Damaged, why);
  }
  sqlite3_busy_timeout(db_, 1000);

  sqlite3_stmt* check = nullptr;
  std::string verdict;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK) {
    if (sqlite3_step(check) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      verdict = text ? text : "";
    } else {
      verdict = errorText(db_);
    }
  } else {
    verdict = errorText(db_);
  }
  sqlite3_finalize(check);
  if (verdict != "ok") {
    if (sqlite3_errcode(db_) == SQLITE_CANTOPEN) return fail(OpenResult::Unwritable, verdict);
    std::string ignored;
    // When SQLite does not recognise the file as a database there are no rows to look for.
    // Otherwise whatever can be read before the first error is salvaged.
    if (sqlite3_errcode(db_) != SQLITE_NOTADB) readRows(db_, salvaged, ignored);
    return fail(OpenResult::Damaged, verdict);
  }

  // WAL with full sync: a write that has returned survives the process being killed.
  run(db_, "PRAGMA journal_mode=WAL");
  run(db_, "PRAGMA synchronous=FULL");

  // SQLite may open a write-protected file read-only although writing was requested, and still
  // report success, so the mode has to be asked for.
  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  // The value column has no declared type, so SQLite keeps each value as it was bound: the string
  // "7" comes back as text and the int 7 as an integer, which readRows() relies on to tell them
  // apart.
  if (!readOnly && run(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)") != SQLITE_OK) {
    // The low byte of an extended code is its primary code: 1544 is 6 * 256 + 8, and 8 is
    // SQLITE_READONLY.
    const int code = sqlite3_extended_errcode(db_) & 0xFF;
    std::string why = errorText(db_);
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_FULL ||
        code == SQLITE_BUSY || code == SQLITE_IOERR)
      return fail(OpenResult::Unwritable, why);
    return fail(OpenResult::Damaged, why);
  }

  std::vector<Entry> rows;
  std::string readProblem;
  if (!readRows(db_, rows, readProblem)) {
    // The table is not created in a read-only file, so a missing one says nothing about damage.
    if (readOnly && rows.empty() && readProblem.find("no such table") != std::string::npos)
      return fail(OpenResult::Unwritable, "the file is read-only");
    salvaged = std::move(rows);
    return fail(OpenResult::Damaged, readProblem);
  }
  for (const Entry& e : rows) e.isInt ? cache_.setInt(e.key, e.intValue) : cache_.setString(e.key, e.stringValue);

  // Checked after the cache is filled, so a read-only save still supplies its values although the
  // database is closed.
  if (readOnly) return fail(OpenResult::Unwritable, "the file is read-only");
  if (!prepareStatements()) return fail(OpenResult::Damaged, errorText(db_));
  return OpenResult::Ok;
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

void SqliteStore::moveAside(const std::string& problem) {
  std::error_code ec;
  std::filesystem::path aside;
  // Looks for the first unused number: if ".damaged-1" exists, the file becomes ".damaged-2", and
  // earlier damaged copies are kept.
  for (int n = 1; n < 10000; ++n) {
    aside = file_;
    aside += ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log::error("save file " + file_.string() + " is damaged (" + problem + ") and cannot be moved aside (" +
               ec.message() + "); settings are kept in memory for this session only");
    return;
  }
  // A journal left next to the damaged file must not be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = file_;
    side += suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    // The side file takes the moved database's new name plus its own suffix, which is where SQLite
    // looks for it. One that cannot be renamed is deleted.
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    std::filesystem::rename(side, sideAside, ec);
    if (ec) std::filesystem::remove(side, ec);
  }
  // Set only after the main file was renamed; openFile() takes an empty path as failure.
  movedAside_ = aside;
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

void SqliteStore::writeFailed(const char* what) {
  Log::error("cannot " + std::string(what) + " in save file " + file_.string() + " (" + errorText(db_) +
             "); settings are kept in memory for this session only");
  closeDatabase();
}

// The result is saved first, then the statement is reset for its next use and its bound copies are
// released. writeFailed() has to come last because it finalizes this very statement.
void SqliteStore::bindAndRun(sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) writeFailed(what);
}

int SqliteStore::getInt(const std::string& key, int defaultValue) const { return cache_.getInt(key, defaultValue); }

std::string SqliteStore::getString(const std::string& key, const std::string& defaultValue) const {
  return cache_.getString(key, defaultValue);
}

bool SqliteStore::hasKey(const std::string& key) const { return cache_.hasKey(key); }

std::vector<KeyValueStore::Entry> SqliteStore::entries() const { return cache_.entries(); }

void SqliteStore::setInt(const std::string& key, int value) {
  // The cache changes first, so the new value can be read even when the write to the file fails.
  cache_.setInt(key, value);
  if (!db_) return;
  sqlite3_bind_text(setStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(setStatement_, 2, value);
  bindAndRun(setStatement_, "store an int");
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
  cache_.setString(key, value);
  if (!db_) return;
  sqlite3_bind_text(setStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(setStatement_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  bindAndRun(setStatement_, "store a string");
}

void SqliteStore::deleteKey(const std::string& key) {
  cache_.deleteKey(key);
  if (!db_) return;
  sqlite3_bind_text(deleteStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bindAndRun(deleteStatement_, "delete a key");
}

void SqliteStore::deleteAll() {
  cache_.deleteAll();
  if (!db_) return;
  bindAndRun(deleteAllStatement_, "delete all keys");
}

}  // namespace mg
