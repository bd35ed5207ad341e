/*
 * Paints rectangles, pictures and text into a block of RGBA bytes on the CPU, pixel by pixel. A
 * frame starts with begin or beginArea, which set the clip and lay down the background; later
 * shapes are cut to clip_ as a Span and mixed in through blend, except opaque interiors, which are
 * written directly. setClip keeps clip_ inside the buffer, and the loops rely on that for their
 * indices. Pictures, their scaled levels and rasterised text stay in maps between calls.
 */
#include "app/SoftwarePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ImageLoader.h"
#include "render/Shapes.h"
#include "render/TextLayout.h"

namespace mg::app {

namespace {

// Checked before a new string is rasterised, so the total can pass 16 MiB (16,777,216 bytes) by
// the last surface added.
constexpr size_t kTextCacheBytes = 16u << 20;

struct Span {
  int x0, y0, x1, y1;  // pixels covered, end exclusive
};

// Rounds outward, so a pixel touched only in part is included and its coverage decides how much it
// gets: x 2.3 with width 3.4 ends at 5.7 and gives x0 2, x1 6, columns 2 to 5.
Span spanOf(const PixelRect& r, const PixelRect& clip) {
  const PixelRect c = r.intersect(clip);
  // Without this an edge just outside the clip would still get its pixel.
  if (c.empty()) return {0, 0, 0, 0};
  return {static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::ceil(c.x + c.w)),
          static_cast<int>(std::ceil(c.y + c.h))};
}

}  // namespace

// Sizes below 1 become 1, so the buffer holds at least one pixel. fonts is not owned and must
// outlive the painter, since textSurface renders through it. The layout cache is built on
// *measurer_, so measurer_ has to stay declared before layouts_.
SoftwarePainter::SoftwarePainter(int width, int height, const FontLibrary* fonts)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0),
      clip_{0, 0, static_cast<float>(width_), static_cast<float>(height_)},
      fonts_(fonts),
      measurer_(fonts ? std::make_unique<FontTextMeasurer>(*fonts) : nullptr),
      layouts_(measurer_ ? std::make_unique<TextLayoutCache>(*measurer_) : nullptr) {}

SoftwarePainter::~SoftwarePainter() {
  for (auto& [k, s] : images_)
    if (s) SDL_FreeSurface(s);
  for (auto& [k, s] : texts_)
    if (s) SDL_FreeSurface(s);
}

void SoftwarePainter::begin(const PixelRect& canvasArea, Color letterbox, Color canvas) {
  beginArea({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, canvasArea, letterbox, canvas);
}

// The area stays the clip after this returns. A later setClip replaces it rather than nesting in
// it, and an empty optional opens the whole buffer again.
void SoftwarePainter::beginArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) {
  setClip(area);
  const uint8_t lr = static_cast<uint8_t>(letterbox.r * 255), lg = static_cast<uint8_t>(letterbox.g * 255),
                lb = static_cast<uint8_t>(letterbox.b * 255);
  // Passing clip_ twice only rounds it outward to whole pixels: an area starting at x 10.5 is
  // cleared from column 10.
  const Span s = spanOf(clip_, clip_);
  for (int y = s.y0; y < s.y1; ++y)
    for (int x = s.x0; x < s.x1; ++x) {
      uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      p[0] = lr;
      p[1] = lg;
      p[2] = lb;
      p[3] = 255;
    }
  fillRoundedRect(canvasArea, 0, canvas, 1);
}

void SoftwarePainter::setClip(std::optional<PixelRect> clip) {
  const PixelRect all{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  clip_ = clip ? clip->intersect(all) : all;
}

// Has no bounds check: x and y must come from a span cut to clip_. White at a 0.5 over opaque
// black gives lround(127.5) = 128 per colour, while alpha gives 127.5 + 127.5 = 255, so an opaque
// background stays opaque.
void SoftwarePainter::blend(int x, int y, float r, float g, float b, float a) {
  if (a <= 0) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  a = std::min(a, 1.0f);
  const float keep = 1 - a;
  p[0] = static_cast<uint8_t>(std::lround(r * 255 * a + p[0] * keep));
  p[1] = static_cast<uint8_t>(std::lround(g * 255 * a + p[1] * keep));
  p[2] = static_cast<uint8_t>(std::lround(b * 255 * a + p[2] * keep));
  p[3] = static_cast<uint8_t>(std::lround(255 * a + p[3] * keep));
}

// The whole pixels inside an opaque rectangle are plain writes; fillShape then finds them
// already at the colour (a blend at full coverage writes the same bytes) and only the
// edges blend. Most of a frame is such backgrounds.
void SoftwarePainter::fillOpaqueInterior(const PixelRect& r, Color color) {
  const PixelRect c = r.intersect(clip_);
  if (c.empty()) return;
  // Pixels whose whole square lies in r: their coverage is exactly 1.
  const int x0 = static_cast<int>(std::ceil(std::max(r.x, std::floor(c.x)))), y0 = static_cast<int>(std::ceil(std::max(r.y, std::floor(c.y))));
  // Rounds inward, the opposite of spanOf: for a rectangle from 2.3 to 5.7 the start is 3 and the
  // end 5, so columns 3 and 4 are written here and 2 and 5 are left to blend.
  const int x1 = static_cast<int>(std::floor(std::min(r.x + r.w, std::ceil(c.x + c.w))));
  const int y1 = static_cast<int>(std::floor(std::min(r.y + r.h, std::ceil(c.y + c.h))));
  const int cx0 = std::max(x0, static_cast<int>(std::floor(c.x))), cy0 = std::max(y0, static_cast<int>(std::floor(c.y)));
  const int cx1 = std::min(x1, static_cast<int>(std::ceil(c.x + c.w))), cy1 = std::min(y1, static_cast<int>(std::ceil(c.y + c.h)));
  const uint8_t px[4] = {static_cast<uint8_t>(std::lround(color.r * 255)), static_cast<uint8_t>(std::lround(color.g * 255)),
                         static_cast<uint8_t>(std::lround(color.b * 255)), 255};
  for (int y = cy0; y < cy1; ++y) {
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(cx0)) * 4];
    for (int x = cx0; x < cx1; ++x, p += 4) std::memcpy(p, px, 4);
  }
  // If no whole pixel fits, the width or height is zero or less and fillShape's test matches
  // nothing.
  interiorDone_ = {static_cast<float>(cx0), static_cast<float>(cy0), static_cast<float>(cx1 - cx0), static_cast<float>(cy1 - cy0)};
}

template <class Coverage>
void SoftwarePainter::fillShape(const PixelRect& r, Color color, float alpha, Coverage coverage) {
  if (alpha <= 0 || r.empty()) {
    interiorDone_ = {};
    return;
  }
  const Span s = spanOf(r, clip_);
  const int ix0 = static_cast<int>(interiorDone_.x), iy0 = static_cast<int>(interiorDone_.y);
  const int ix1 = ix0 + static_cast<int>(interiorDone_.w), iy1 = iy0 + static_cast<int>(interiorDone_.h);
  // Good for one fill only: left set, the next stroke or rounded fill would skip these pixels and
  // show a hole.
  interiorDone_ = {};
  for (int y = s.y0; y < s.y1; ++y)
    for (int x = s.x0; x < s.x1; ++x) {
      if (y >= iy0 && y < iy1 && x >= ix0 && x < ix1) {
        // The loop's ++x then lands on ix1, the first column right of the interior.
        x = ix1 - 1;  // written already
        continue;
      }
      const float c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      if (c > 0) blend(x, y, color.r, color.g, color.b, c * alpha);
    }
}

void SoftwarePainter::fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) {
  if (radius <= 0) {
    // Below full alpha the pixels beneath must show through, so only the opaque case is written
    // directly. fillShape has to follow with the same r, because it consumes interiorDone_.
    if (alpha >= 1) fillOpaqueInterior(r, color);
    // Plain rectangles get coverage at fractional edges only.
    fillShape(r, color, alpha, [&](float px, float py) {
      // Takes the smaller overlap from either side. For a rectangle from 2.3 to 5.7, column 2 (px
      // 2.5) gets min(0.7, 3.7) = 0.7, and column 3 gets min(1.7, 2.7), clamped to 1.
      const float cx = std::clamp(std::min(px + 0.5f - r.x, r.x + r.w - (px - 0.5f)), 0.0f, 1.0f);
      const float cy = std::clamp(std::min(py + 0.5f - r.y, r.y + r.h - (py - 0.5f)), 0.0f, 1.0f);
      return cx * cy;
    });
    return;
  }
  fillShape(r, color, alpha, [&](float px, float py) { return roundedRectCoverage(px, py, r, radius); });
}

void SoftwarePainter::strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) {
  // Only the pixels of r are visited, so no part of a ring outside r is drawn.
  fillShape(r, color, alpha,
            [&](float px, float py) { return roundedRingCoverage(px, py, r, radius, thickness); });
}

void SoftwarePainter::fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) {
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  // A pixel is in or out of the radial share by its centre alone, so that boundary is hard, while
  // the outer edge keeps its smooth coverage.
  fillShape(r, color, alpha, [&](float px, float py) {
    return insideRadialShare(px, py, cx, cy, amount) ? roundedRectCoverage(px, py, r, radius) : 0.0f;
  });
}

SDL_Surface* SoftwarePainter::image(const std::filesystem::path& file) {
  const std::string key = file.string();
  auto it = images_.find(key);
  if (it != images_.end()) return it->second;
  // A failed load is stored as well, so a missing file is not tried again at each draw.
  return images_[key] = loadRgbaImage(file);
}

// img matters only on the first call for a file; drawPicture passes the same string that image()
// uses as its key, so the two maps stay in step.
PictureMips& SoftwarePainter::mips(const std::string& file, SDL_Surface* img) {
  auto& m = mips_[file];
  if (!m) m = std::make_unique<PictureMips>(img);
  return *m;
}

// False means there is no picture: no file is named or it failed to load. One that loaded but has
// nothing to paint, through zero alpha or an empty rectangle, still returns true.
bool SoftwarePainter::drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) {
  if (picture.file.empty()) return false;
  SDL_Surface* img = image(picture.file);
  if (!img) return false;
  if (style.alpha <= 0) return true;
  const PixelRect dst = style.preserveAspect ? fitAspect(r, img->w, img->h) : r;
  if (dst.empty()) return true;
  const Span s = spanOf(dst, clip_);
  const PictureMips::Level level = mips(picture.file.string(), img).forSize(dst.w, dst.h);
  // Source pixels per target pixel. A level 200 wide drawn 50 wide gives 4, so the pixel 10 to the
  // right of dst.x averages source columns 40 to 44.
  const float sx = static_cast<float>(level.w) / dst.w, sy = static_cast<float>(level.h) / dst.h;
  const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  for (int y = s.y0; y < s.y1; ++y) {
    for (int x = s.x0; x < s.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      if (style.radial && !insideRadialShare(px, py, cx, cy, style.fillAmount)) continue;
      float c[4];
      PictureMips::sampleArea(level, (px - 0.5f - dst.x) * sx, (px + 0.5f - dst.x) * sx, (py - 0.5f - dst.y) * sy,
                              (py + 0.5f - dst.y) * sy, c);
      if (c[3] <= 0) continue;
      // The sampled colours are weighted by alpha, so dividing by c[3] restores them before blend
      // applies alpha again: c[0] 127.5 with c[3] 0.5 is full red at half strength.
      blend(x, y, c[0] / c[3] / 255 * style.tint.r, c[1] / c[3] / 255 * style.tint.g, c[2] / c[3] / 255 * style.tint.b,
            c[3] * style.alpha);
    }
  }
  return true;
}

SDL_Surface* SoftwarePainter::textSurface(const std::string& text, int pixelSize, bool bold) {
  // The separator keeps text and size apart: without it "A1" at size 2 and "A" at size 12 would
  // share the key "A12r". Colour is not part of the key because drawText reads only the alpha.
  const std::string key = text + '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r");
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  // Empties the whole cache, so a surface returned earlier may be gone after the next call.
  // drawText finishes with each one before asking for another.
  if (textBytes_ > kTextCacheBytes) {
    for (auto& [k, s] : texts_)
      if (s) SDL_FreeSurface(s);
    texts_.clear();
    textBytes_ = 0;
  }
  SDL_Surface* raw = fonts_->render(text, pixelSize, bold);
  // RGBA32 fixes the byte order as R, G, B, A on any machine, which drawText needs to find alpha
  // at offset 3.
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (s) textBytes_ += static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
  return texts_[key] = s;
}

void SoftwarePainter::drawText(std::string_view text, const PixelRect& box, const TextStyle& style) {
  if (!fonts_ || style.alpha <= 0 || text.empty()) return;
  const int size = static_cast<int>(std::lround(style.pixelSize));
  if (size < 1) return;
  const TextLayout& layout = layouts_->get(text, style, box.w, box.h);
  for (const auto& line : layout.lines) {
    for (const auto& run : line.runs) {
      SDL_Surface* s = textSurface(run.text, size, style.bold);
      if (!s) continue;
      const int ox = static_cast<int>(std::lround(box.x + line.left + run.x));
      // Centres the surface in its line: a 24 pixel surface in a 30 pixel line starts 3 below the
      // line's top. Whole-pixel origins let the glyphs be copied one to one without resampling.
      const int oy = static_cast<int>(std::lround(box.y + line.top + (layout.lineHeight - static_cast<float>(s->h)) / 2));
      const Span sp = spanOf({static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(s->w),
                              static_cast<float>(s->h)},
                             clip_);
      const auto* src = static_cast<const uint8_t*>(s->pixels);
      for (int y = sp.y0; y < sp.y1; ++y)
        for (int x = sp.x0; x < sp.x1; ++x) {
          const uint8_t a = src[static_cast<size_t>(y - oy) * static_cast<size_t>(s->pitch) + static_cast<size_t>(x - ox) * 4 + 3];
          if (a) blend(x, y, run.color.r, run.color.g, run.color.b, a / 255.0f * run.color.a * style.alpha);
        }
    }
  }
}

const TextLayout* SoftwarePainter::layoutText(std::string_view text, const TextStyle& style, float boxWidth,
                                              float boxHeight) {
  return layouts_ ? &layouts_->get(text, style, boxWidth, boxHeight) : nullptr;
}

// Outside the buffer the answer is transparent black, not an error.
Color SoftwarePainter::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool SoftwarePainter::savePng(const std::filesystem::path& file) const {
  // The app:: is needed: a bare savePng would find this member instead of the free function.
  return app::savePng(file, rgba_.data(), width_, height_);
}

}  // namespace mg::app
