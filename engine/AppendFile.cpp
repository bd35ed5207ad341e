#include "engine/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mg {

AppendFile::~AppendFile() { close(); }

int AppendFile::openDescriptor(const std::filesystem::path& file, std::string& why) {
  // Non-blocking, so that a pipe is found out by fstat instead of waiting for a reader.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP) why = "it is a symbolic link, which is not followed";
    else if (error == ENXIO) why = "it is a named pipe, not a regular file";
    else why = std::strerror(error);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISFIFO(st.st_mode) ? "it is a named pipe, not a regular file" : "it is not a regular file";
    ::close(fd);
    return -1;
  }
  // Back to ordinary writes: a regular file never blocks anyway, and so nothing depends on it.
  ::fcntl(fd, F_SETFL, O_APPEND);
  return fd;
}

bool AppendFile::open(const std::filesystem::path& file, std::string& why) {
  close();
  fd_ = openDescriptor(file, why);
  return fd_ >= 0;
}

bool AppendFile::append(std::string_view text) {
  if (fd_ < 0) return false;
  while (!text.empty()) {
    const ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void AppendFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace mg
