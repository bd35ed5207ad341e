#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace mg {

// Progress files on a file system (the desktop's, or the browser's in memory). A file
// from outside is read only when it is a regular file reached without a symbolic link in
// its last part and no larger than a progress file can be; its bytes are checked later.
// None: `why` says what was wrong (a larger file is read up to one byte past the limit,
// so the check that follows names it too large).
std::optional<std::string> readProgressFile(const std::filesystem::path& file, std::string& why);
// Writes the text whole next to `file` and moves it into place, so a kill leaves the old
// file or the new one; a symbolic link in its place is replaced, never followed.
bool writeProgressFile(const std::filesystem::path& file, const std::string& text, std::string& why);

}  // namespace mg
