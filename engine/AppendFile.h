#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace mg {

// A file that lines are appended to. Only a regular file is taken: a symbolic link in its
// last part is not followed (a link planted in the data folder could point at any file of
// the player's), and a named pipe, a device or a folder in its place is refused without
// waiting on it (the open of a pipe nobody reads would block the game for ever).
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // False with `why` set when the file cannot be opened or is not a regular file.
  bool open(const std::filesystem::path& file, std::string& why);
  bool isOpen() const { return fd_ >= 0; }
  // Writes all of the text; false on a short write (a full disk) or an error.
  bool append(std::string_view text);
  void close();

  // The descriptor of `file` opened for appending as above (made if missing), or -1 with
  // `why` set. The log opens its file with it too.
  static int openDescriptor(const std::filesystem::path& file, std::string& why);

 private:
  int fd_ = -1;
};

}  // namespace mg
