#include "app/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mg::app {

namespace {

enum class Outcome { Held, Busy, Failed };

// An exclusive lock on the open descriptor, without waiting; closes it unless held.
Outcome lockOrClose(int& fd, std::string& why) {
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) return Outcome::Held;
  const int error = errno;
  ::close(fd);
  fd = -1;
  if (error == EWOULDBLOCK) return Outcome::Busy;
  why = std::strerror(error);
  return Outcome::Failed;
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& dataDir) : file_(dataDir / "mindgrid.lock") {
  // The folder is opened through a link to it, if it is one: the lock then lands on the
  // folder that holds the save, which is what every copy reaches. Nothing is written.
  std::string folderWhy;
  Outcome folder = Outcome::Failed;
  folderFd_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) folderWhy = std::strerror(errno);
  else folder = lockOrClose(folderFd_, folderWhy);
  if (folder == Outcome::Busy) {
    state_ = State::HeldByAnother;
    problem_ = "another copy of the game holds it";
    return;  // the folder is left as it is: not even the lock file is made
  }

  std::string fileWhy;
  Outcome file = Outcome::Failed;
  fileFd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat st {};
  if (fileFd_ < 0) {
    fileWhy = errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
  } else if (::fstat(fileFd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    fileWhy = "it is not a regular file";
    ::close(fileFd_);
    fileFd_ = -1;
  } else {
    file = lockOrClose(fileFd_, fileWhy);
  }

  // Another copy holds the file alone: one of an earlier build, or one that could not lock
  // the folder.
  if (file == Outcome::Busy) {
    state_ = State::HeldByAnother;
    problem_ = "another copy of the game holds it";
    for (int* fd : {&folderFd_, &fileFd_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  } else if (folder == Outcome::Held || file == Outcome::Held) {
    state_ = State::Held;
  } else {
    problem_ = "the folder: " + folderWhy + "; the lock file: " + fileWhy;
  }
}

SaveLock::~SaveLock() {
  for (const int fd : {folderFd_, fileFd_})
    if (fd >= 0) ::close(fd);
}

}  // namespace mg::app
