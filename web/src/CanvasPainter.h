#pragma once
#include "render/Painter.h"
#include "web/src/CanvasTextMeasurer.h"

namespace mg::web {

// Draws through canvas 2D calls on the page: panels as paths, pictures decoded by the
// browser, text in the game's web font, all at device pixels.
class CanvasPainter final : public Painter {
 public:
  void begin(const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  // The page redraws whole frames (the browser composites the canvas); an area is the
  // same drawing kept inside its rectangle.
  void beginArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  void finish() override {}
  void setClip(std::optional<PixelRect> clip) override;
  void fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) override;
  void strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) override;
  void fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) override;
  bool drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) override;
  void drawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;

 private:
  CanvasTextMeasurer measurer_;
};

}  // namespace mg::web
