#include "web/src/CanvasPainter.h"

#include <cmath>
#include <string>

#include "render/Shapes.h"
#include "render/TextLayout.h"
#include "web/src/Bridge.h"

namespace mg::web {


float CanvasTextMeasurer::width(std::string_view utf8, float size, bool bold) const {
  return static_cast<float>(mgTextWidth(std::string(utf8).c_str(), size, bold ? 1 : 0));
}

float CanvasTextMeasurer::lineHeight(float size) const { return static_cast<float>(mgFontLineHeight()) * size; }

std::string CanvasPainter::siteFile(const std::string& file) {
  return file.starts_with('/') ? file.substr(1) : file;
}

void CanvasPainter::begin(const PixelRect& a, Color letterbox, Color canvas) {
  mgBeginFrame(target_, a.x, a.y, a.w, a.h, letterbox.r, letterbox.g, letterbox.b, canvas.r, canvas.g, canvas.b);
}

void CanvasPainter::beginArea(const PixelRect& area, const PixelRect& a, Color letterbox, Color canvas) {
  mgBeginArea(target_, area.x, area.y, area.w, area.h, a.x, a.y, a.w, a.h, letterbox.r, letterbox.g, letterbox.b, canvas.r,
              canvas.g, canvas.b);
}

void CanvasPainter::finish() { mgFinish(); }

void CanvasPainter::setClip(std::optional<PixelRect> clip) {
  if (clip)
    mgSetClip(1, clip->x, clip->y, clip->w, clip->h);
  else
    mgSetClip(0, 0, 0, 0, 0);
}

void CanvasPainter::fillRoundedRect(const PixelRect& r, float radius, Color c, float alpha) {
  mgFillRoundedRect(r.x, r.y, r.w, r.h, clampRadius(r, radius), c.r, c.g, c.b, c.a * alpha);
}

void CanvasPainter::strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color c, float alpha) {
  mgStrokeRoundedRect(r.x, r.y, r.w, r.h, clampRadius(r, radius), thickness, c.r, c.g, c.b, c.a * alpha);
}

void CanvasPainter::fillRoundedRectRadial(const PixelRect& r, float radius, Color c, float alpha, float amount) {
  mgFillRoundedRectRadial(r.x, r.y, r.w, r.h, clampRadius(r, radius), c.r, c.g, c.b, c.a * alpha, amount);
}

// Pictures come by their file under the assets folder, which the page serves at
// "assets/"; the browser knows each picture's size once decoded, so the page fits the
// aspect itself.
bool CanvasPainter::drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) {
  const std::string file = siteFile(picture.file.empty() ? picture.path : picture.file.string());
  if (file.empty()) return false;
  const bool radial = style.radial && style.fillAmount < 1;
  if (radial && style.fillAmount <= 0) return true;
  return mgDrawPicture(file.c_str(), r.x, r.y, r.w, r.h, style.preserveAspect ? 1 : 0, style.tint.r, style.tint.g,
                       style.tint.b, style.alpha, radial ? 1 : 0, style.fillAmount) != 0;
}

void CanvasPainter::drawText(std::string_view text, const PixelRect& box, const TextStyle& style) {
  if (style.alpha <= 0 || text.empty() || style.pixelSize < 1) return;
  const TextLayout layout = TextLayout::make(text, style, box.w, box.h, measurer_);
  const float ascent = static_cast<float>(mgFontAscent()) * style.pixelSize;
  const float height = measurer_.lineHeight(style.pixelSize);
  for (const auto& line : layout.lines)
    for (const auto& run : line.runs) {
      const float baseline = box.y + line.top + (layout.lineHeight - height) / 2 + ascent;
      mgDrawText(run.text.c_str(), box.x + line.left + run.x, baseline, style.pixelSize, style.bold ? 1 : 0,
                 run.color.r, run.color.g, run.color.b, run.color.a * style.alpha);
    }
}

}  // namespace mg::web
