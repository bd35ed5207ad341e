/*
 * Maps an asset path without extension to a file under one root folder. A lookup first judges the
 * path by its text, then probes the extensions in order and resolves links before it accepts a
 * hit. Pictures also have their header read for the size and are cached after that; failures are
 * not cached, so a repeated request searches and warns again.
 */
#include "engine/AssetLibrary.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace mg {
namespace {

std::string quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

// Compares whole path components, so with the root /game/data the file /game/data2/x is outside
// although the text begins alike. Neither ".." nor links are resolved here, so both paths must
// already be canonical.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& root) {
  auto f = file.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++f) {
    if (r->empty()) continue;  // a trailing separator on the root
    if (f == file.end() || *f != *r) return false;
  }
  return true;
}

// The first byte is the most significant: 01 90 gives 0x0190, which is 400. Four bytes are the
// most that fit.
uint32_t bigEndian(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

// Expects the stream just after the opening FF D8, which imageSize has already consumed. The guard
// bounds the walk through a damaged file.
std::optional<std::pair<int, int>> jpegSize(std::ifstream& in) {
  // Walk the marker segments up to the first start-of-frame, which carries the size.
  for (int guard = 0; guard < 1000; ++guard) {
    int byte = in.get();
    // Each segment must begin with FF. Further FF bytes are padding, and the first other byte is
    // the marker.
    if (byte != 0xFF) return std::nullopt;
    while (byte == 0xFF) byte = in.get();
    if (byte == EOF) return std::nullopt;
    const int marker = byte;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    std::array<unsigned char, 2> lengthBytes{};
    if (!in.read(reinterpret_cast<char*>(lengthBytes.data()), 2)) return std::nullopt;
    const uint32_t length = bigEndian(lengthBytes.data(), 2);
    // The length counts its own two bytes. A smaller value would wrap around in the unsigned
    // subtraction before the seek.
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie within the start-of-frame range but are not frame headers, so their bytes
    // must not be read as a size.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      std::array<unsigned char, 5> frame{};
      // One byte of sample precision, two of height and two of width; with the two length bytes
      // that makes 7.
      if (length < 7 || !in.read(reinterpret_cast<char*>(frame.data()), 5)) return std::nullopt;
      const int height = static_cast<int>(bigEndian(frame.data() + 1, 2));
      const int width = static_cast<int>(bigEndian(frame.data() + 3, 2));
      if (width <= 0 || height <= 0) return std::nullopt;
      return std::pair{width, height};
    }
    in.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
    if (!in) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// root_ keeps the caller's form for building paths, while canonicalRoot_ is what resolved files
// are compared with. If resolving fails, a purely textual normalisation takes its place.
AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {
  std::error_code ec;
  canonicalRoot_ = std::filesystem::weakly_canonical(root_, ec);
  if (ec) canonicalRoot_ = std::filesystem::absolute(root_, ec).lexically_normal();
}

// Refuses absolute paths and paths whose ".." parts climb above the root.
bool AssetLibrary::isSafe(std::string_view path) const {
  const std::filesystem::path p(path);
  // On Windows "C:x" and "\x" are not absolute, yet joining them to the root would replace part of
  // it, hence the two extra tests.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    Log::error("asset path " + quoted(path) + " is absolute; asset paths are relative to the asset folder");
    return false;
  }
  // Counts how far below the root the path stands: "a/../b" goes 1, 0, 1 and passes, while
  // "a/../../b" reaches -1 and is refused.
  int depth = 0;
  for (const auto& part : p) {
    if (part == "..") {
      if (--depth < 0) {
        Log::error("asset path " + quoted(path) + " leaves the asset folder; refused");
        return false;
      }
    } else if (part != "." && !part.empty()) {
      ++depth;
    }
  }
  return true;
}

std::optional<std::filesystem::path> AssetLibrary::locate(std::string_view path,
                                                          std::initializer_list<const char*> extensions) const {
  for (const char* extension : extensions) {
    std::filesystem::path candidate = root_ / std::filesystem::path(path);
    // Appends text instead of replacing an extension, so "v1.2" becomes "v1.2.xml" and keeps its
    // ".2".
    candidate += extension;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    // A symlink inside the folder must not lead out of it.
    const std::filesystem::path real = std::filesystem::weakly_canonical(candidate, ec);
    // A hit outside the root ends the search; the remaining extensions are not tried.
    if (ec || !isInside(real, canonicalRoot_)) {
      Log::error("asset " + quoted(path) + " resolves outside the asset folder; refused");
      return std::nullopt;
    }
    return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> AssetLibrary::text(std::string_view path) const {
  if (path.empty() || !isSafe(path)) return std::nullopt;
  const auto file = locate(path, {".xml", ".json", ".txt", ""});
  if (!file) {
    Log::warning("text asset " + quoted(path) + " not found");
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::warning("text asset " + quoted(path) + " cannot be read");
    return std::nullopt;
  }
  return content;
}

PictureRef AssetLibrary::picture(std::string_view path) const {
  // The cache can be asked before the path checks because only paths that passed them are stored.
  // A file changed on disk later is not noticed.
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  if (path.empty() || !isSafe(path)) return {};
  const auto file = locate(path, {".png", ".jpg"});
  if (!file) {
    Log::warning("picture " + quoted(path) + " not found");
    return {};
  }
  const auto size = imageSize(*file);
  if (!size) {
    Log::warning("picture " + quoted(path) + " is not a readable PNG or JPEG file");
    return {};
  }
  PictureRef ref{std::string(path), size->first, size->second, *file};
  pictures_.emplace(std::string(path), ref);
  return ref;
}

SoundRef AssetLibrary::sound(std::string_view path) const {
  if (path.empty() || !isSafe(path)) return {};
  const auto file = locate(path, {".wav", ".ogg"});
  if (!file) {
    Log::warning("sound " + quoted(path) + " not found");
    return {};
  }
  return SoundRef{std::string(path), *file};
}

// Looks only for a file, not at its content, so picture() may still return none for a damaged
// image that exists here.
bool AssetLibrary::exists(std::string_view path) const {
  if (path.empty() || !isSafe(path)) return false;
  return locate(path, {".xml", ".json", ".txt", ".png", ".jpg", ".wav", ".ogg", ""}).has_value();
}

std::optional<std::pair<int, int>> AssetLibrary::imageSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // Only two bytes are read at first, so that for a JPEG the stream stands exactly where jpegSize
  // has to start.
  if (!in.read(reinterpret_cast<char*>(head.data()), 2)) return std::nullopt;
  if (head[0] == 0xFF && head[1] == 0xD8) return jpegSize(in);
  if (!in.read(reinterpret_cast<char*>(head.data() + 2), 22)) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return std::nullopt;
  // In a PNG the 8-byte signature is followed by the chunk length at 8, the type IHDR at 12, the
  // width at 16 and the height at 20, 24 bytes in all.
  if (bigEndian(head.data() + 12, 4) != bigEndian(reinterpret_cast<const unsigned char*>("IHDR"), 4))
    return std::nullopt;
  const uint32_t width = bigEndian(head.data() + 16, 4);
  const uint32_t height = bigEndian(head.data() + 20, 4);
  // The sizes are returned as int, so larger unsigned values are refused before the cast.
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace mg
