#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/TextureLru.h"
#include "render/Painter.h"
#include "render/TextLayout.h"

namespace mg::app {

// Draws through an SDL renderer. Pictures become textures once per file and size drawn,
// each text run once per string, size and colour; rounded panels are put together from
// plain rectangles and four corners, each corner a texture made once per radius and
// colour, so a panel of any size costs no texture of its own and an opaque panel's corners
// are put on the target by SDL's plain blend, without tinting every pixel every frame.
// Texts are laid out once while they stay the same.
class SdlPainter final : public Painter {
 public:
  // With `present`, finish() shows the frame; without, it only completes the drawing and
  // the caller puts the target on screen.
  SdlPainter(SDL_Renderer* renderer, const FontLibrary& fonts, bool present = true);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void begin(const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  void beginArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  void beginCoveredArea(const PixelRect& area, const PixelRect&, Color, Color) override { setClip(area); }
  void finish() override;
  void setClip(std::optional<PixelRect> clip) override;
  void fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) override;
  void strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) override;
  void fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) override;
  bool drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) override;
  void drawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;
  const TextLayout* layoutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) override;

  // On: a frame or an area starts from transparent pixels instead of the canvas (a
  // widget drawn into a texture of its own).
  bool transparentClear = false;

  // Drops every cached texture (the app went to the background, or the size changed).
  void releaseCaches();
  size_t cachedTextBytes() const { return texts_.bytes(); }
  size_t cachedCornerBytes() const { return corners_.bytes(); }

 private:
  // Quadrant 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; thickness 0: filled.
  const std::vector<uint8_t>& cornerCoverage(int radius, int thickness, int quadrant);
  SDL_Texture* corner(int radius, int thickness, int quadrant, Color color, float alpha);
  void corners(int x0, int y0, int x1, int y1, int radius, int thickness, Color color, float alpha);
  bool clipped(const SDL_Rect& r) const;  // wholly outside the clip
  SDL_Texture* maskTexture(int w, int h, int radius);  // whole rounded rect, for radial fills
  SDL_Surface* pictureSurface(const std::string& file);
  SDL_Texture* picture(const std::string& file);
  SDL_Texture* scaledPicture(const std::string& file, int w, int h);
  const TextureLru<std::string>::Entry* text(const std::string& run, int pixelSize, bool bold, Color color);
  void fan(SDL_Texture* texture, const PixelRect& r, Color color, float alpha, float amount);
  void clearTo(const PixelRect& canvasArea, Color letterbox, Color canvas);

  SDL_Renderer* renderer_;
  bool present_;
  const FontLibrary& fonts_;
  FontTextMeasurer measurer_;
  TextLayoutCache layouts_;
  std::optional<SDL_Rect> clip_;
  std::unordered_map<uint32_t, std::vector<uint8_t>> coverage_;  // corner shapes, by radius and quadrant
  size_t coverageBytes_ = 0;
  TextureLru<uint64_t> corners_;                                  // coloured corners
  std::unordered_map<uint64_t, SDL_Texture*> masks_;
  std::unordered_map<std::string, SDL_Surface*> surfaces_;  // nullptr for a file that failed
  std::unordered_map<std::string, SDL_Texture*> pictures_;
  TextureLru<std::string> scaled_;  // pictures at the sizes drawn
  TextureLru<std::string> texts_;
  std::string key_;  // reused for lookups, so a hit allocates nothing
};

}  // namespace mg::app
