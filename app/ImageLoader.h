#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Surface;

namespace mg::app {

// Pictures above these sizes are refused from their header, before any decoding: a small
// file can claim a picture that would take gigabytes once decoded.
constexpr uint32_t kMaxPictureSide = 8192;
constexpr uint64_t kMaxPicturePixels = 4096ull * 4096;

// Reads a PNG or JPEG into a 32-bit RGBA surface (bytes R, G, B, A); nullptr and one log
// line when the file is missing, damaged or too large. Caller frees with SDL_FreeSurface.
SDL_Surface* loadRgbaImage(const std::filesystem::path& file);
// Width and height from a PNG or JPEG header, without decoding; nullopt for anything else.
std::optional<std::pair<uint32_t, uint32_t>> pictureHeaderSize(const std::filesystem::path& file);
// Writes a 32-bit RGBA buffer as a PNG; false and a log line on any failure, a full disk
// or a symbolic link in place of the file (never followed) included.
bool savePng(const std::filesystem::path& file, const unsigned char* rgba, int width, int height);
// The bytes as the file's whole content, not through a symbolic link; false with `why`.
bool writeFileNoFollow(const std::filesystem::path& file, std::string_view bytes, std::string& why);

}  // namespace mg::app
