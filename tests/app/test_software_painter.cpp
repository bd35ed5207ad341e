/*
 * Draws shapes, pictures and text into an in-memory pixel buffer and compares chosen pixels with
 * what the geometry predicts. Shapes go onto a canvas cleared to black, so the red channel by
 * itself tells how much of a red shape reached a pixel. Picture tests write small PNG files to the
 * temp directory, pass them through the painter or the image loader and delete them afterwards.
 * The last test feeds the loader a hand-built header and listens to the log to learn why it was
 * refused.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FontLibrary.h"
#include "app/ImageLoader.h"
#include "app/SoftwarePainter.h"
#include "engine/Log.h"

namespace mg::app {
namespace {

namespace fs = std::filesystem;

const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};

// A painter cleared to black.
struct Canvas {
  // The canvas area spans the whole target, so there are no bars and drawing coordinates equal
  // pixel coordinates.
  explicit Canvas(int w = 100, int h = 100, const FontLibrary* fonts = nullptr) : p(w, h, fonts) {
    p.begin({0, 0, static_cast<float>(w), static_cast<float>(h)}, kBlack, kBlack);
  }
  float red(int x, int y) const { return p.pixel(x, y).r; }
  SoftwarePainter p;
};

TEST(SoftwarePainter, BeginFillsTheBarsAndTheCanvasArea) {
  SoftwarePainter p(100, 50, nullptr);
  // The area covers columns 25 to 74 of 100, so columns 10 and 90 fall in the bars on either side.
  p.begin({25, 0, 50, 50}, kBlack, kRed);
  EXPECT_EQ(p.pixel(10, 25), kBlack);
  EXPECT_EQ(p.pixel(50, 25), kRed);
  EXPECT_EQ(p.pixel(90, 25), kBlack);
}

TEST(SoftwarePainter, RoundedPanelsLeaveTheirCornersOut) {
  Canvas c;
  // The panel covers x 10..90 and y 10..70. Its top left arc is centred on (30, 30); the middle of
  // pixel (11, 11) is about 26 px from there, beyond the radius of 20.
  c.p.fillRoundedRect({10, 10, 80, 60}, 20, kRed, 1);
  EXPECT_FLOAT_EQ(c.red(50, 40), 1);  // inside
  EXPECT_FLOAT_EQ(c.red(10, 40), 1);  // on the straight left edge
  EXPECT_FLOAT_EQ(c.red(11, 11), 0);  // in the rounded-off corner
  EXPECT_FLOAT_EQ(c.red(5, 40), 0);   // outside
  EXPECT_FLOAT_EQ(c.red(50, 70), 0);  // just below
  // Square corners without a radius.
  c.p.fillRoundedRect({0, 80, 10, 10}, 0, kRed, 1);
  EXPECT_FLOAT_EQ(c.red(0, 80), 1);
}

TEST(SoftwarePainter, AlphaBlendsOverWhatIsThere) {
  Canvas c;
  c.p.fillRoundedRect({0, 0, 100, 100}, 0, kRed, 0.5f);
  // Half of 255 is no whole number, so a channel kept in 8 bits may be off by one step.
  EXPECT_NEAR(c.red(50, 50), 0.5f, 1.0f / 255);
  c.p.fillRoundedRect({0, 0, 100, 100}, 0, kRed, 0);
  // Zero alpha must keep the earlier blend, neither adding red nor resetting to black.
  EXPECT_NEAR(c.red(50, 50), 0.5f, 1.0f / 255);
}

TEST(SoftwarePainter, TheClipKeepsDrawingInsideIt) {
  Canvas c;
  c.p.setClip(PixelRect{0, 0, 50, 100});
  c.p.fillRoundedRect({0, 0, 100, 100}, 0, kRed, 1);
  EXPECT_FLOAT_EQ(c.red(25, 50), 1);
  EXPECT_FLOAT_EQ(c.red(75, 50), 0);
  // A shape starting just past the clip's edge leaves its first column alone too.
  c.p.fillRoundedRect({50.5f, 0, 20, 100}, 4, kRed, 1);
  // The shape covers half of column 50, so an edge blended without regard to the clip would leave
  // partial red here.
  EXPECT_FLOAT_EQ(c.red(50, 50), 0);
  c.p.setClip(std::nullopt);
  c.p.fillRoundedRect({0, 0, 100, 100}, 0, kRed, 1);
  EXPECT_FLOAT_EQ(c.red(75, 50), 1);
}

TEST(SoftwarePainter, RadialFillsGrowClockwiseFromTheTop) {
  struct Case {
    float amount;
    bool topRight, bottomRight, bottomLeft, topLeft;
  };
  const Case cases[] = {
      {0.25f, true, false, false, false},
      {0.5f, true, true, false, false},
      {0.75f, true, true, true, false},
      {1.0f, true, true, true, true},
      {0.0f, false, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.amount);
    // A fresh canvas for each amount, or red from a larger fill would still show in a later,
    // smaller one.
    Canvas c;
    c.p.fillRoundedRectRadial({0, 0, 100, 100}, 0, kRed, 1, k.amount);
    // The four points sit well inside their quadrants, away from the axes where these sweeps end,
    // so edge smoothing cannot tip the 0.5 threshold.
    EXPECT_EQ(c.red(70, 20) > 0.5f, k.topRight);
    EXPECT_EQ(c.red(70, 80) > 0.5f, k.bottomRight);
    EXPECT_EQ(c.red(30, 80) > 0.5f, k.bottomLeft);
    EXPECT_EQ(c.red(30, 20) > 0.5f, k.topLeft);
  }
}

TEST(SoftwarePainter, RingsAreHollow) {
  Canvas c;
  c.p.strokeRoundedRect({10, 10, 80, 80}, 10, 6, kRed, 1);
  // Row 12 is in the 6 px band whether that lies inside the edge (10..16) or is centred on it
  // (7..13), so the test leaves that choice open.
  EXPECT_FLOAT_EQ(c.red(50, 12), 1);
  EXPECT_FLOAT_EQ(c.red(50, 50), 0);
}

TEST(SoftwarePainter, PicturesAreScaledTintedAndKeepTheirShape) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const fs::path file = fs::temp_directory_path() / ("mg-pic-" + std::to_string(::getpid()) + ".png");
  // 2 x 1: white on the left, transparent on the right.
  const std::vector<unsigned char> rgba{255, 255, 255, 255, 0, 0, 0, 0};
  ASSERT_TRUE(savePng(file, rgba.data(), 2, 1));
  Canvas c;
  PictureRef ref{"pic", 2, 1, file};
  PictureStyle style;
  style.tint = Color{0, 1, 0, 1};
  ASSERT_TRUE(c.p.drawPicture(ref, {0, 0, 100, 100}, style));
  // Kept at 2:1 in the middle of the square: rows 25..75.
  EXPECT_EQ(c.p.pixel(10, 50), (Color{0, 1, 0, 1}));  // white tinted green
  EXPECT_EQ(c.p.pixel(10, 10), kBlack);               // above the picture
  EXPECT_EQ(c.p.pixel(90, 50), kBlack);               // its transparent half
  style.preserveAspect = false;
  Canvas stretched;
  stretched.p.drawPicture(ref, {0, 0, 100, 100}, style);
  // Without the aspect kept, the single row of the picture fills the full height, so this point,
  // black before, is now green.
  EXPECT_EQ(stretched.p.pixel(10, 10), (Color{0, 1, 0, 1}));
  fs::remove(file);

  // A picture that cannot be drawn is reported by the return value, for a missing file as for an
  // empty reference.
  EXPECT_FALSE(c.p.drawPicture(PictureRef{"gone", 1, 1, "/nonexistent/gone.png"}, {0, 0, 10, 10}, style));
  EXPECT_FALSE(c.p.drawPicture(PictureRef{}, {0, 0, 10, 10}, style));
}

TEST(SoftwarePainter, TextIsDrawnInsideItsBoxInItsColour) {
  auto fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  ASSERT_TRUE(fonts);
  Canvas c(400, 200, fonts.get());
  TextStyle style;
  style.pixelSize = 40;
  style.color = kRed;
  const PixelRect box{100, 50, 200, 100};
  c.p.drawText("Hello", box, style);
  int inside = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      const Color px = c.p.pixel(x, y);
      // Any trace of red counts, so faint smoothed glyph edges outside the box would be caught
      // too.
      if (px.r <= 0) continue;
      EXPECT_EQ(px.g, 0);  // only red was drawn
      const bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
      (in ? inside : outside) += 1;
    }
  // A loose floor out of the box's 20,000 pixels: it shows that text appeared without depending on
  // exact glyph shapes.
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);

  // A painter without fonts leaves texts out.
  Canvas none;
  none.p.drawText("Hello", {0, 0, 100, 100}, style);
  EXPECT_EQ(none.p.pixel(50, 50), kBlack);
}

TEST(SoftwarePainter, ScreenshotsAreWrittenAsPng) {
  Canvas c(30, 20);
  const fs::path file = fs::temp_directory_path() / ("mg-shot-unit-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(c.p.savePng(file));
  EXPECT_EQ(AssetLibrary::imageSize(file), std::make_optional(std::make_pair(30, 20)));
  fs::remove(file);
  // /dev/null is not a directory, so no file can be created below it and the save has to fail.
  EXPECT_FALSE(c.p.savePng("/dev/null/x.png"));
}

// A small file can claim a picture of gigabytes: it is refused from its header, before
// anything is decoded, with a log line that says why.
TEST(PictureSize, AHugePictureIsRefusedFromItsHeader) {
  // PNG stores its integers with the highest byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
  };
  const fs::path file = fs::temp_directory_path() / ("mg-huge-" + std::to_string(::getpid()) + ".png");
  {
    // The inner scope closes the stream, so the bytes are on disk before the file is read.
    std::ofstream out(file, std::ios::binary);
    // The explicit string lengths keep zero bytes that would otherwise end a literal. The header's
    // 13 bytes are width, height and five more; its checksum is left at zero.
    out << std::string("\x89PNG\r\n\x1a\n", 8) << be32(13) << "IHDR" << be32(20000) << be32(20000)
        << std::string("\x08\x06\0\0\0", 5) << be32(0) << std::string(1000, '\0');
  }
  std::vector<std::string> warnings;
  Log::setQuiet(true);
  // The sink holds a reference to the local list, so it is removed before that list goes away. It
  // still receives warnings while the log is quiet.
  const int sink = Log::addSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  EXPECT_EQ(pictureHeaderSize(file), std::make_pair(20000u, 20000u));
  EXPECT_EQ(loadRgbaImage(file), nullptr);
  Log::removeSink(sink);
  // One warning for both calls together: reading the size and refusing to load must not each log
  // one.
  ASSERT_EQ(warnings.size(), 1u);
  // The size in the message shows that the dimensions were the reason, not the junk that follows
  // the header.
  EXPECT_NE(warnings[0].find("20000x20000"), std::string::npos) << warnings[0];
  fs::remove(file);

  // A picture of sane size reads its size from the header too, and loads.
  const std::vector<unsigned char> pixels(64 * 32 * 4, 200);
  const fs::path small = fs::temp_directory_path() / ("mg-small-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(savePng(small, pixels.data(), 64, 32));
  EXPECT_EQ(pictureHeaderSize(small), std::make_pair(64u, 32u));
  SDL_Surface* loaded = loadRgbaImage(small);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 64);
  // The caller owns the loaded surface and has to free it.
  SDL_FreeSurface(loaded);
  fs::remove(small);
}

}  // namespace
}  // namespace mg::app
