#pragma once
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "render/Painter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace mg::app {

// Draws through an SDL renderer. Pictures become textures once per file and size drawn,
// each text run once per string and size; rounded panels are put together from cached corners (four
// per radius) and plain rectangles, so no panel size costs a texture of its own.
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
  void finish() override;
  void setClip(std::optional<PixelRect> clip) override;
  void fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) override;
  void strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) override;
  void fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) override;
  bool drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) override;
  void drawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;

  // Drops every cached texture (the app went to the background, or the size changed).
  void releaseCaches();
  size_t cachedTextBytes() const { return textBytes_; }

 private:
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
    std::list<std::string>::iterator age;
  };
  // Quadrant 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; thickness 0: filled.
  SDL_Texture* corner(int radius, int thickness, int quadrant);
  void corners(int x0, int y0, int x1, int y1, int radius, int thickness, Color color, float alpha);
  SDL_Texture* maskTexture(int w, int h, int radius);  // whole rounded rect, for radial fills
  SDL_Surface* pictureSurface(const std::string& file);
  SDL_Texture* picture(const std::string& file);
  SDL_Texture* scaledPicture(const std::string& file, int w, int h);
  void trimScaled();
  const CachedText* text(const std::string& run, int pixelSize, bool bold);
  void fan(SDL_Texture* texture, const PixelRect& r, Color color, float alpha, float amount);
  void trimTexts();
  void clearTo(const PixelRect& canvasArea, Color letterbox, Color canvas);

  SDL_Renderer* renderer_;
  bool present_;
  const FontLibrary& fonts_;
  FontTextMeasurer measurer_;
  std::unordered_map<uint64_t, SDL_Texture*> corners_;
  std::unordered_map<uint64_t, SDL_Texture*> masks_;
  std::unordered_map<std::string, SDL_Surface*> surfaces_;  // nullptr for a file that failed
  std::unordered_map<std::string, SDL_Texture*> pictures_;
  std::unordered_map<std::string, CachedText> scaled_;     // pictures at the sizes drawn
  std::list<std::string> scaledAge_;
  size_t scaledBytes_ = 0;
  std::unordered_map<std::string, CachedText> texts_;
  std::list<std::string> textAge_;  // most recently used first
  size_t textBytes_ = 0;
};

}  // namespace mg::app
