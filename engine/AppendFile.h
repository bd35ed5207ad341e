#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace mg {

// A file that lines are appended to, opened without following a symbolic link in its last
// part (a link planted in the data folder could point at any file of the player's).
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // False with `why` set when the file cannot be opened or is a symbolic link.
  bool open(const std::filesystem::path& file, std::string& why);
  bool isOpen() const { return fd_ >= 0; }
  // Writes all of the text; false on a short write (a full disk) or an error.
  bool append(std::string_view text);
  void close();

 private:
  int fd_ = -1;
};

}  // namespace mg
