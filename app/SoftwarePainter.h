/*
 * Keeps a whole frame in rgba_ and implements Painter on top of it, so results can be read back
 * with pixel, pixels or savePng straight after drawing. clip_ and interiorDone_ carry state from
 * one call to the next, which makes the order of calls matter. The surfaces in the two raw-pointer
 * maps belong to the painter.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/PictureMips.h"
#include "render/Painter.h"
#include "render/TextLayout.h"

struct SDL_Surface;

namespace mg::app {

// Draws into an RGBA buffer in memory: the driver's screenshots and the render tests.
// Pictures are read once per file; rasterised text is kept per string and size.
class SoftwarePainter final : public Painter {
 public:
  // Without fonts, texts are left out.
  SoftwarePainter(int width, int height, const FontLibrary* fonts);
  ~SoftwarePainter() override;
  // A copy would hold the same raw surfaces and free them a second time.
  SoftwarePainter(const SoftwarePainter&) = delete;
  SoftwarePainter& operator=(const SoftwarePainter&) = delete;

  void begin(const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  void beginArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  // Leaves the old pixels in place and only sets the clip, so the caller must paint over the whole
  // area itself.
  void beginCoveredArea(const PixelRect& area, const PixelRect&, Color, Color) override { setClip(area); }
  void finish() override {}
  void setClip(std::optional<PixelRect> clip) override;
  void fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) override;
  void strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) override;
  void fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) override;
  bool drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) override;
  void drawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;
  const TextLayout* layoutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) override;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  Color pixel(int x, int y) const;
  bool savePng(const std::filesystem::path& file) const;

 private:
  // Defined in the .cpp, so it can be used only there. Coverage takes a pixel centre and returns
  // the covered share, 0 to 1.
  template <class Coverage>
  void fillShape(const PixelRect& r, Color color, float alpha, Coverage coverage);
  void blend(int x, int y, float r, float g, float b, float a);
  void fillOpaqueInterior(const PixelRect& r, Color color);
  SDL_Surface* image(const std::filesystem::path& file);
  PictureMips& mips(const std::string& file, SDL_Surface* img);
  SDL_Surface* textSurface(const std::string& text, int pixelSize, bool bold);

  int width_, height_;
  // Rows from the top, width_ * 4 bytes each without padding.
  std::vector<uint8_t> rgba_;
  // Kept within the buffer by setClip.
  PixelRect clip_;
  PixelRect interiorDone_;  // pixels the last opaque interior fill wrote, skipped by fillShape
  const FontLibrary* fonts_;
  std::unique_ptr<FontTextMeasurer> measurer_;
  std::unique_ptr<TextLayoutCache> layouts_;
  std::unordered_map<std::string, SDL_Surface*> images_;  // nullptr for a file that failed
  std::unordered_map<std::string, std::unique_ptr<PictureMips>> mips_;
  std::unordered_map<std::string, SDL_Surface*> texts_;
  // Sum of pitch times height over the surfaces in texts_; reset when that map is emptied.
  size_t textBytes_ = 0;
};

}  // namespace mg::app
