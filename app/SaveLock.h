#pragma once
#include <filesystem>
#include <string>

namespace mg::app {

// One game per save: an operating-system lock on the data folder itself, held for the life
// of the game. The kernel drops it when the process ends, even when killed, so a crash
// never leaves the folder locked. It is the folder's own, so deleting or replacing a file
// in it frees nothing. "mindgrid.lock" in the folder is locked as well, for a copy of an
// earlier build that knows only that file, and in its stead where a folder cannot be
// locked (some network file systems). SQLite's own locks on the save stay for other
// programs (a backup), which only delay a write.
class SaveLock {
 public:
  enum class State {
    Held,           // this copy owns the folder
    HeldByAnother,  // another copy of the game is running on it: write nothing
    NotPossible,    // neither the folder nor the lock file can be locked; play goes on unlocked
  };
  explicit SaveLock(const std::filesystem::path& dataDir);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  State state() const { return state_; }
  const std::filesystem::path& file() const { return file_; }
  // Why the lock is not held, for the log.
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path file_;
  int folderFd_ = -1;
  int fileFd_ = -1;
  State state_ = State::NotPossible;
  std::string problem_;
};

}  // namespace mg::app
