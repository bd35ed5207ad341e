// Pictures drawn much smaller than they are (the level list's thumbnails) are averaged, not
// picked pixel by pixel: each drawn pixel shows about the mean of the picture's pixels under
// it, in the window's painter and in the screenshots' alike.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FontLibrary.h"
#include "app/ImageLoader.h"
#include "app/SdlPainter.h"
#include "app/SoftwarePainter.h"

namespace mg::app {
namespace {

namespace fs = std::filesystem;

enum class PainterKind { Software, Sdl };

constexpr int kSide = 256;

// Grey noise: every pixel black or white at random, so any sampling that skips pixels shows.
std::vector<unsigned char> noise() {
  // Filling with 255 makes the picture opaque; the loop below overwrites only the three colour
  // bytes.
  std::vector<unsigned char> rgba(kSide * kSide * 4, 255);
  // A fixed seed gives the same picture on every run.
  uint32_t state = 12345;
  for (int i = 0; i < kSide * kSide; ++i) {
    state = state * 1664525u + 1013904223u;
    // The top bit is taken because the low bits of a generator that wraps at a power of two repeat
    // after a short cycle.
    const unsigned char v = (state >> 31) ? 255 : 0;
    rgba[static_cast<size_t>(i) * 4] = rgba[static_cast<size_t>(i) * 4 + 1] = rgba[static_cast<size_t>(i) * 4 + 2] = v;
  }
  return rgba;
}

// The mean of the picture over [a0, a1) x [b0, b1), in its pixels, partial pixels by their share.
float areaMean(const std::vector<unsigned char>& rgba, float a0, float a1, float b0, float b1) {
  double sum = 0, weight = 0;
  // The upper bounds stop at the picture's edge, in case rounding pushes the last range a little
  // past it.
  for (int y = static_cast<int>(b0); y < std::min(kSide, static_cast<int>(std::ceil(b1))); ++y)
    for (int x = static_cast<int>(a0); x < std::min(kSide, static_cast<int>(std::ceil(a1))); ++x) {
      // The share of this pixel inside the range. For [2.56, 5.12) the columns 2 to 5 weigh 0.44,
      // 1, 1 and 0.12, which add up to 2.56.
      const double w = (std::min<double>(x + 1, a1) - std::max<double>(x, a0)) * (std::min<double>(y + 1, b1) - std::max<double>(y, b0));
      sum += w * rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4] / 255.0;
      weight += w;
    }
  return static_cast<float>(sum / weight);
}

class PictureScale : public ::testing::TestWithParam<PainterKind> {};

TEST_P(PictureScale, ADownscaledPictureShowsTheMeanOfThePixelsUnderEachDrawnPixel) {
  // The noise goes through a real PNG, since a PictureRef names its picture by file.
  const fs::path file = fs::temp_directory_path() / ("mg-noise-" + std::to_string(::getpid()) + ".png");
  const std::vector<unsigned char> rgba = noise();
  ASSERT_TRUE(savePng(file, rgba.data(), kSide, kSide));
  auto fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  ASSERT_TRUE(fonts);
  const PictureRef ref{"noise", kSide, kSide, file};
  const Color black{0, 0, 0, 1};
  // 32 divides 256 evenly into blocks of 8 x 8; 45 and 100 leave about 5.69 and 2.56 source pixels
  // to each drawn one, so partial pixels count.
  for (const int drawn : {32, 45, 100}) {
    SCOPED_TRACE(drawn);
    std::vector<float> red(static_cast<size_t>(drawn) * static_cast<size_t>(drawn));
    if (GetParam() == PainterKind::Software) {
      SoftwarePainter p(drawn, drawn, nullptr);
      p.begin({0, 0, float(drawn), float(drawn)}, black, black);
      ASSERT_TRUE(p.drawPicture(ref, {0, 0, float(drawn), float(drawn)}, PictureStyle{}));
      for (int y = 0; y < drawn; ++y)
        for (int x = 0; x < drawn; ++x) red[static_cast<size_t>(y * drawn + x)] = p.pixel(x, y).r;
    } else {
      // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, so the
      // first byte of each pixel is the red read below.
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, drawn, drawn, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
      {
        // The inner block ends the painter's life before the renderer it was given is destroyed.
        SdlPainter p(renderer, *fonts, false);
        p.begin({0, 0, float(drawn), float(drawn)}, black, black);
        ASSERT_TRUE(p.drawPicture(ref, {0, 0, float(drawn), float(drawn)}, PictureStyle{}));
        p.finish();
      }
      const auto* px = static_cast<const uint8_t*>(surface->pixels);
      // Rows are stepped by the surface's pitch, which may be larger than four bytes times the
      // width.
      for (int y = 0; y < drawn; ++y)
        for (int x = 0; x < drawn; ++x)
          red[static_cast<size_t>(y * drawn + x)] = px[static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + static_cast<size_t>(x) * 4] / 255.0f;
      // The renderer goes first, as it draws into the surface.
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
    // Source pixels per drawn pixel along each side: drawn pixel x covers [x * k, (x + 1) * k).
    const float k = static_cast<float>(kSide) / static_cast<float>(drawn);
    float worst = 0;
    for (int y = 0; y < drawn; ++y)
      for (int x = 0; x < drawn; ++x)
        worst = std::max(worst, std::abs(red[static_cast<size_t>(y * drawn + x)] -
                                         areaMean(rgba, x * k, (x + 1) * k, y * k, (y + 1) * k)));
    // The worst pixel decides, not the average. Picking single pixels would read 0 or 1 where the
    // mean is near one half, far beyond this limit.
    EXPECT_LT(worst, 0.05f);
  }
  fs::remove(file);
}

// Names each run after its painter instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Painters, PictureScale, ::testing::Values(PainterKind::Software, PainterKind::Sdl),
                         [](const auto& info) { return info.param == PainterKind::Software ? "Software" : "Sdl"; });

}  // namespace
}  // namespace mg::app
