#pragma once
#include <string>

#include "render/Painter.h"
#include "render/TextLayout.h"
#include "web/src/CanvasTextMeasurer.h"

namespace mg::web {

// Draws through canvas 2D calls on the page: panels as paths, pictures decoded by the
// browser, text in the game's web font, all at device pixels. The canvas keeps its pixels
// between frames, so an area is cleared and drawn again over the last frame. A text is
// laid out once while it stays the same, and the redraw's bounds use that same layout.
class CanvasPainter final : public Painter {
 public:
  // Which of the page's canvases it draws on: 0 the game's, 1 the one that compares.
  explicit CanvasPainter(int target = 0) : target_(target) {}

  // The site's path of a picture file ("assets/..."), as the page loads it.
  static std::string siteFile(const std::string& file);

  void begin(const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  void beginArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) override;
  void finish() override;
  void setClip(std::optional<PixelRect> clip) override;
  void fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) override;
  void strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) override;
  void fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) override;
  bool drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) override;
  void drawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;
  const TextLayout* layoutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) override;

 private:
  int target_;
  CanvasTextMeasurer measurer_;
  TextLayoutCache layouts_{measurer_};
};

}  // namespace mg::web
