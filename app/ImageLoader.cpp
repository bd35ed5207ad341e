/*
 * Moves pictures between files and RGBA memory through SDL_image, logging failures and reporting
 * them in the return value.
 */
#include "app/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace mg::app {

SDL_Surface* loadRgbaImage(const std::filesystem::path& file) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    Log::warning("cannot read the picture \"" + file.string() + "\": " + IMG_GetError() + "; drawing a plain panel");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the result is checked, so a failed conversion does not leak it.
  SDL_FreeSurface(raw);
  if (!rgba) Log::warning("cannot convert the picture \"" + file.string() + "\": " + SDL_GetError());
  return rgba;
}

bool savePng(const std::filesystem::path& file, const unsigned char* rgba, int width, int height) {
  // The surface borrows the caller's pixels, and freeing it later leaves them alone. Rows must be
  // packed: 100 pixels take 400 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error(std::string("cannot make a surface for the screenshot: ") + SDL_GetError());
    return false;
  }
  std::error_code ec;
  // An error here is ignored because the save below then fails and is reported.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::error("cannot write the screenshot \"" + file.string() + "\": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace mg::app
