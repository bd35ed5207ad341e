/*
 * Moves whole progress files between memory and disk through POSIX descriptors, with failures
 * returned as text in `why`. Reading checks the opened descriptor and then collects a capped
 * number of bytes; writing fills a sibling file, flushes it and renames it over the target.
 */
#include "driver/ProgressFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scene/ProgressFile.h"

namespace mg {

std::optional<std::string> readProgressFile(const std::filesystem::path& file, std::string& why) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer. The type is checked
  // afterwards on the descriptor, so the answer concerns the file opened even if the path changes
  // meanwhile.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot open it: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "it is not a regular file";
    return std::nullopt;
  }
  // Never more than one byte past what a progress file may hold, whatever the size says.
  const size_t cap = progress::kMaxBytes + 1;
  std::string out;
  char buf[65536];
  while (out.size() < cap) {
    // Asking for no more than the remaining allowance keeps `out` within the cap even while the
    // file grows.
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, cap - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      why = std::string("cannot read it: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeProgressFile(const std::filesystem::path& file, const std::string& text, std::string& why) {
  const std::filesystem::path part = file.string() + ".part";
  ::unlink(part.c_str());
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::string("cannot make it: ") + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The data is flushed before the rename, so the new name should not reach the disk ahead of its
  // contents.
  const bool whole = done == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!whole || ::rename(part.c_str(), file.c_str()) != 0) {
    why = std::string("cannot write it: ") + std::strerror(errno);
    ::unlink(part.c_str());
    return false;
  }
  return true;
}

}  // namespace mg
