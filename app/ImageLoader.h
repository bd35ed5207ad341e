#pragma once
#include <filesystem>

struct SDL_Surface;

namespace mg::app {

// Reads a PNG or JPEG into a 32-bit RGBA surface (bytes R, G, B, A); nullptr and one log
// line when the file is missing or damaged. Caller frees with SDL_FreeSurface.
SDL_Surface* loadRgbaImage(const std::filesystem::path& file);
// Writes a 32-bit RGBA buffer as a PNG; false and a log line on failure.
bool savePng(const std::filesystem::path& file, const unsigned char* rgba, int width, int height);

}  // namespace mg::app
