/*
 * Carries the painter's drawing requests over to the page's JavaScript functions and measures text
 * for the layout. A frame starts with begin or beginArea, which alone pass target_; the calls
 * after them name no canvas, so the drawing of two painters must not be interleaved before finish.
 * Text goes first through the layout cache, which is built on the measurer, and then run by run to
 * the page.
 */
#include "web/src/CanvasPainter.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "render/Shapes.h"
#include "render/TextLayout.h"
#include "web/src/Bridge.h"

namespace mg::web {


namespace {

// Widths are measured once per string at this size and scaled, as the desktop's font
// library does: a text that grows and shrinks (a pulsing button) is measured once, not
// at every size it passes. The page loads its fonts before the game starts measuring.
constexpr double kReferenceSize = 100;

// With is_transparent here and std::equal_to<> in the map, find takes a string_view directly, so a
// cache hit builds no std::string.
struct ViewHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

}  // namespace

// The cache is static, so all measurers share it, with one map for regular and one for bold. A
// text 240 wide at the reference size gives 240 * 25 / 100 = 60 at size 25.
float CanvasTextMeasurer::width(std::string_view utf8, float size, bool bold) const {
  if (utf8.empty() || size <= 0) return 0;
  static std::unordered_map<std::string, double, ViewHash, std::equal_to<>> widths[2];
  auto& cache = widths[bold ? 1 : 0];
  // Bounds the memory used by changing texts. This must come before find, since clearing
  // invalidates iterators.
  if (cache.size() > 20000) cache.clear();
  auto it = cache.find(utf8);
  if (it == cache.end()) {
    // The page needs a terminated string, which a string_view does not promise; the copy then
    // becomes the key.
    std::string text(utf8);
    const double w = mgTextWidth(text.c_str(), kReferenceSize, bold ? 1 : 0);
    it = cache.emplace(std::move(text), w).first;
  }
  return static_cast<float>(it->second * size / kReferenceSize);
}

float CanvasTextMeasurer::lineHeight(float size) const { return static_cast<float>(mgFontLineHeight()) * size; }

// Strips one leading slash, so "/assets/a.png" becomes "assets/a.png".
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

// The two opacities multiply: a colour with a = 0.5 drawn at alpha 0.5 arrives as 0.25.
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
  // A radial fill of 1 or more is the whole picture and is drawn as a plain one.
  const bool radial = style.radial && style.fillAmount < 1;
  // Nothing is visible at zero, yet this returns true, because false means the picture cannot be
  // had.
  if (radial && style.fillAmount <= 0) return true;
  return mgDrawPicture(file.c_str(), r.x, r.y, r.w, r.h, style.preserveAspect ? 1 : 0, style.tint.r, style.tint.g,
                       style.tint.b, style.alpha, radial ? 1 : 0, style.fillAmount) != 0;
}

void CanvasPainter::drawText(std::string_view text, const PixelRect& box, const TextStyle& style) {
  if (style.alpha <= 0 || text.empty() || style.pixelSize < 1) return;
  const TextLayout& layout = layouts_.get(text, style, box.w, box.h);
  const float ascent = static_cast<float>(mgFontAscent()) * style.pixelSize;
  const float height = measurer_.lineHeight(style.pixelSize);
  for (const auto& line : layout.lines)
    for (const auto& run : line.runs) {
      // Centres the font's own height within the layout's line, then goes down by the ascent. With
      // box.y 100, top 10, line height 30, font height 24 and ascent 18, the baseline is 100 + 10
      // + 3 + 18 = 131.
      const float baseline = box.y + line.top + (layout.lineHeight - height) / 2 + ascent;
      mgDrawText(run.text.c_str(), box.x + line.left + run.x, baseline, style.pixelSize, style.bold ? 1 : 0,
                 run.color.r, run.color.g, run.color.b, run.color.a * style.alpha);
    }
}

const TextLayout* CanvasPainter::layoutText(std::string_view text, const TextStyle& style, float boxWidth,
                                            float boxHeight) {
  return &layouts_.get(text, style, boxWidth, boxHeight);
}

}  // namespace mg::web
