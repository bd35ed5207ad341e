#include "app/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mg::app {

SaveLock::SaveLock(const std::filesystem::path& dataDir) : file_(dataDir / "mindgrid.lock") {
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    problem_ = errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
    return;
  }
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::NotPossible;
  problem_ = state_ == State::HeldByAnother ? "another copy of the game holds it" : std::strerror(errno);
  ::close(fd_);
  fd_ = -1;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace mg::app
