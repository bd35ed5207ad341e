#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace mg::test {

// Another program holding the save: a raw connection with a write transaction open;
// exclusive keeps even readers out (at open), immediate only writers (during play).
struct SaveHolder {
  explicit SaveHolder(const std::filesystem::path& file, const char* how = "BEGIN EXCLUSIVE") {
    sqlite3_open(file.c_str(), &db);
    if (std::string(how) == "BEGIN EXCLUSIVE") sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    ok = sqlite3_exec(db, how, nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~SaveHolder() { release(); }
  SaveHolder(const SaveHolder&) = delete;
  SaveHolder& operator=(const SaveHolder&) = delete;
  void release() {
    if (!db) return;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }
  sqlite3* db = nullptr;
  bool ok = false;
};

}  // namespace mg::test
