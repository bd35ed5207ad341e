#pragma once
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace mg::test {

// A folder seen through a read-only bind mount, as a save on read-only media is: writes
// fail with "read-only file system" even for root. Needs root and a system that allows
// mounts; `why` says what stood in the way otherwise.
struct ReadOnlyMount {
  ReadOnlyMount(const std::filesystem::path& folder, const std::filesystem::path& at) : at(at) {
    if (::geteuid() != 0) {
      why = "not root: a read-only bind mount needs root";
      return;
    }
    std::error_code ec;
    std::filesystem::create_directories(at, ec);
    if (::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why = std::string("the bind mount was refused: ") + std::strerror(errno);
      return;
    }
    mounted = true;
    if (::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      why = std::string("the read-only remount was refused: ") + std::strerror(errno);
  }
  ~ReadOnlyMount() {
    if (mounted) ::umount2(at.c_str(), MNT_DETACH);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool ok() const { return mounted && why.empty(); }

  std::filesystem::path at;
  bool mounted = false;
  std::string why;
};

}  // namespace mg::test
