#pragma once
#include <filesystem>
#include <string>

namespace mg::app {

// One game per save: an operating-system lock on "mindgrid.lock" in the data folder, held
// for the life of the game. The kernel drops it when the process ends, even when killed,
// so a crash never leaves the folder locked. SQLite's own locks on the save stay for other
// programs (a backup), which only delay a write.
class SaveLock {
 public:
  enum class State {
    Held,           // this copy owns the folder
    HeldByAnother,  // another copy of the game is running on it: write nothing
    NotPossible,    // the lock file cannot be made (a read-only folder); play goes on unlocked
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
  int fd_ = -1;
  State state_ = State::NotPossible;
  std::string problem_;
};

}  // namespace mg::app
