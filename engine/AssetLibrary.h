#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

struct PictureRef {
  std::string path;
  int width = 0;
  int height = 0;
  std::filesystem::path file;
  explicit operator bool() const { return !path.empty(); }
};

struct SoundRef {
  std::string path;
  std::filesystem::path file;
  explicit operator bool() const { return !path.empty(); }
};

// The game's content, found by a path without extension under one root folder.
// A missing asset gives none and one warning naming the path; a path that is absolute or
// would leave the root (through ".." or a symlink) is refused with an error.
class AssetLibrary {
 public:
  explicit AssetLibrary(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // Tries ".xml", ".json", ".txt", then the path as given.
  std::optional<std::string> text(std::string_view path) const;
  // ".png" (size from its header), then ".jpg"; cached by path.
  PictureRef picture(std::string_view path) const;
  // ".wav", then ".ogg".
  SoundRef sound(std::string_view path) const;
  // Whether any of the above would find the path; logs nothing for a missing one.
  bool exists(std::string_view path) const;

  // Reads the size of a PNG or JPEG file; nullopt when it is neither or is damaged.
  static std::optional<std::pair<int, int>> imageSize(const std::filesystem::path& file);

 private:
  std::optional<std::filesystem::path> locate(std::string_view path, std::initializer_list<const char*> extensions) const;
  bool isSafe(std::string_view path) const;

  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
  mutable std::map<std::string, PictureRef, std::less<>> pictures_;
};

}  // namespace mg
