// The window shows the program's icon: the built-in drawing of app/mindgrid.svg, the same
// file the install puts among the desktop's icons.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/WindowIcon.h"

namespace mg::app {
namespace {

TEST(WindowIcon, IsTheDesktopIconDrawnAtTheSizeAsked) {
  SDL_Surface* raw = windowIcon(128);
  ASSERT_NE(raw, nullptr);
  SDL_Surface* icon = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->w, 128);
  EXPECT_EQ(icon->h, 128);
  auto at = [&](int x, int y) {
    return static_cast<const uint8_t*>(icon->pixels) + static_cast<size_t>(y) * static_cast<size_t>(icon->pitch) +
           static_cast<size_t>(x) * 4;
  };
  // Outside the rounded square: transparent. On its margin, left of the tiles: the game's backdrop.
  EXPECT_EQ(at(0, 0)[3], 0);
  const uint8_t* backdrop = at(10, 64);
  EXPECT_EQ(backdrop[3], 255);
  EXPECT_NEAR(backdrop[0], 0x1E, 2);
  EXPECT_NEAR(backdrop[1], 0x2A, 2);
  EXPECT_NEAR(backdrop[2], 0x44, 2);
  SDL_FreeSurface(icon);
}

}  // namespace
}  // namespace mg::app
