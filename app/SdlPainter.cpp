/*
 * Turns paint calls into SDL render commands and keeps the costly parts (corners, resampled
 * pictures, coloured text runs) as textures. A frame is begin() or beginArea(), the drawing calls,
 * then finish(). Corners are built in two stages, a coverage bitmap and then a coloured texture;
 * pictures go from file to surface to a texture of the drawn size. Corner, picture and text
 * textures are shared by draws that differ in alpha, so their modulation is set again before a
 * draw. The textures depend on the renderer, so the painter must be destroyed before it.
 */
#include "app/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/ImageLoader.h"
#include "app/PictureMips.h"
#include "render/Shapes.h"
#include "render/TextLayout.h"

namespace mg::app {

namespace {

constexpr size_t kTextCacheBytes = 12u << 20;
constexpr size_t kScaledCacheBytes = 24u << 20;
constexpr size_t kCornerCacheBytes = 1u << 20;
// The first three budgets are handed to the texture caches; this one is checked by
// cornerCoverage() itself, which stores one byte per pixel, so a corner of radius 16 counts 256
// bytes.
constexpr size_t kCoverageBytes = 4u << 20;

// Rounds to nearest and clamps, so values outside 0..1 cannot wrap: 0.5 gives 127.5 and so 128,
// and 1.2 gives 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255), 0L, 255L)); }

SDL_Texture* textureFromRgba(SDL_Renderer* r, const std::vector<uint8_t>& rgba, int w, int h) {
  // The surface only borrows the vector's pixels; the texture gets its own copy, so both the
  // surface and the vector may go afterwards.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// A white shape with its coverage in the alpha channel.
template <class Coverage>
SDL_Texture* shapeTexture(SDL_Renderer* r, int w, int h, Coverage coverage) {
  // Filling with 255 makes the colour white; the loop then overwrites only the fourth byte of a
  // pixel, its alpha, sampling the shape at the pixel's centre.
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] =
          byte(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
  return textureFromRgba(r, rgba, w, h);
}

void setDrawColor(SDL_Renderer* r, Color c, float alpha) {
  // Opaque fills need no blending: on the software renderer that is a plain memory fill.
  // A see-through black (the backdrop behind popups) only darkens: a multiply is the same
  // picture at a fraction of the cost.
  if (byte(alpha) != 255 && byte(c.r) == 0 && byte(c.g) == 0 && byte(c.b) == 0) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_MOD);
    // With alpha 0.6 the factor is 102, so a channel of 200 becomes 200 * 102 / 255 = 80, as
    // blending black over it would give.
    const Uint8 keep = byte(1 - alpha);
    SDL_SetRenderDrawColor(r, keep, keep, keep, 255);
    return;
  }
  // Opacity is judged after rounding to a byte, so an alpha of 0.999 already counts as opaque and
  // skips the blend.
  SDL_SetRenderDrawBlendMode(r, byte(alpha) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
}

void tint(SDL_Texture* t, Color c, float alpha) {
  SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t, byte(alpha));
}

void fillRect(SDL_Renderer* r, int x0, int y0, int x1, int y1) {
  // The right and bottom edges are exclusive. Callers rely on empty strips being dropped here,
  // such as the middle of a panel whose radius is half its width.
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRect(r, &rect);
}

}  // namespace

// layouts_ is built from measurer_, so measurer_ must stay declared before it in the class. The
// renderer and the font library are only referred to, not owned.
SdlPainter::SdlPainter(SDL_Renderer* renderer, const FontLibrary& fonts, bool present)
    : renderer_(renderer),
      present_(present),
      fonts_(fonts),
      measurer_(fonts),
      layouts_(measurer_),
      corners_(kCornerCacheBytes),
      scaled_(kScaledCacheBytes),
      texts_(kTextCacheBytes) {}

SdlPainter::~SdlPainter() { releaseCaches(); }

// Null entries stand for a mask, picture or file that failed; dropping them too means the next
// draw tries those again. The decoded surfaces go as well, so pictures are then loaded from their
// files anew.
void SdlPainter::releaseCaches() {
  coverage_.clear();
  coverageBytes_ = 0;
  corners_.clear();
  for (auto& [k, t] : masks_)
    if (t) SDL_DestroyTexture(t);
  masks_.clear();
  for (auto& [k, t] : pictures_)
    if (t) SDL_DestroyTexture(t);
  pictures_.clear();
  for (auto& [k, sf] : surfaces_)
    if (sf) SDL_FreeSurface(sf);
  surfaces_.clear();
  scaled_.clear();
  texts_.clear();
  layouts_.clear();
}

void SdlPainter::begin(const PixelRect& canvasArea, Color letterbox, Color canvas) {
  // A clip left from the last frame would also cut the clearing fills, so it is dropped first.
  setClip(std::nullopt);
  clearTo(canvasArea, letterbox, canvas);
}

void SdlPainter::beginArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) {
  // The clip must be set before clearing: the fills in clearTo() span the whole target, and the
  // clip is what keeps them to this area.
  setClip(area);
  clearTo(canvasArea, letterbox, canvas);
}

void SdlPainter::clearTo(const PixelRect& canvasArea, Color letterbox, Color canvas) {
  if (transparentClear) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    return;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const int x0 = static_cast<int>(std::lround(canvasArea.x)), y0 = static_cast<int>(std::lround(canvasArea.y));
  const int x1 = static_cast<int>(std::lround(canvasArea.x + canvasArea.w));
  const int y1 = static_cast<int>(std::lround(canvasArea.y + canvasArea.h));
  // Each pixel once: the bars, then the canvas.
  setDrawColor(renderer_, letterbox, 1);
  // Top and bottom bars take the full width, the side bars only the rows between them. On a 1000 x
  // 600 target with the canvas at x 100, 800 wide and full height, only the side bars 0..100 and
  // 900..1000 remain.
  fillRect(renderer_, 0, 0, w, y0);
  fillRect(renderer_, 0, y1, w, h);
  fillRect(renderer_, 0, y0, x0, y1);
  fillRect(renderer_, x1, y0, w, y1);
  setDrawColor(renderer_, canvas, 1);
  fillRect(renderer_, x0, y0, x1, y1);
}

void SdlPainter::finish() {
  // SDL may queue render commands, so without presenting they are flushed, to reach the target
  // before the caller uses it.
  if (present_) SDL_RenderPresent(renderer_);
  else SDL_RenderFlush(renderer_);
}

void SdlPainter::setClip(std::optional<PixelRect> clip) {
  if (!clip) {
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounded outwards so that partly covered pixels stay inside: x 10.2 with width 5.1 becomes
  // 10..16. The size is kept at one pixel or more.
  const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  const int x1 = static_cast<int>(std::ceil(clip->x + clip->w)), y1 = static_cast<int>(std::ceil(clip->y + clip->h));
  const SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  // Kept in the same whole pixels that SDL receives, so clipped() agrees with what SDL cuts away.
  clip_ = r;
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlPainter::clipped(const SDL_Rect& r) const {
  // Without a clip nothing counts as clipped. Rectangles that merely touch the clip's edge share
  // no pixel with it and are skipped.
  return clip_ && (r.x >= clip_->x + clip_->w || r.y >= clip_->y + clip_->h || r.x + r.w <= clip_->x ||
                   r.y + r.h <= clip_->y);
}

// One quarter of a circle (or ring) of that radius, cut from the whole shape, so that no
// corner needs flipping when drawn (flips are slow on the software renderer).
const std::vector<uint8_t>& SdlPainter::cornerCoverage(int radius, int thickness, int quadrant) {
  // Fifteen bits of radius, fifteen of thickness and two of quadrant fill the 32 bits exactly;
  // corner() turns away larger values before they get here.
  const uint32_t key = (static_cast<uint32_t>(radius) << 17) | (static_cast<uint32_t>(thickness) << 2) |
                       static_cast<uint32_t>(quadrant);
  if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
  // The whole cache is emptied once it has passed its budget, which ends references returned
  // earlier. corner() therefore uses the result at once and does not hold it across calls.
  if (coverageBytes_ > kCoverageBytes) {
    coverage_.clear();
    coverageBytes_ = 0;
  }
  const float r = static_cast<float>(radius);
  const PixelRect whole{0, 0, 2 * r, 2 * r};
  // Bit 0 of the quadrant selects the right half and bit 1 the lower half. For radius 8 the full
  // circle is 16 x 16, and the first pixel of quadrant 1 is sampled at (8.5, 0.5).
  const float ox = (quadrant & 1) ? r : 0, oy = (quadrant & 2) ? r : 0;
  std::vector<uint8_t> cover(static_cast<size_t>(radius) * static_cast<size_t>(radius));
  for (int y = 0; y < radius; ++y)
    for (int x = 0; x < radius; ++x) {
      const float px = static_cast<float>(x) + 0.5f + ox, py = static_cast<float>(y) + 0.5f + oy;
      cover[static_cast<size_t>(y) * static_cast<size_t>(radius) + static_cast<size_t>(x)] =
          byte(thickness > 0 ? roundedRingCoverage(px, py, whole, r, static_cast<float>(thickness))
                             : roundedRectCoverage(px, py, whole, r));
    }
  // The size must be counted before the move on the next line empties the vector.
  coverageBytes_ += cover.size();
  return coverage_[key] = std::move(cover);
}

// The corner in its colour, so that at full alpha it is put on by a plain blend; a
// fading panel's alpha comes from the texture's alpha modulation, not a texture per alpha.
SDL_Texture* SdlPainter::corner(int radius, int thickness, int quadrant, Color color, float alpha) {
  // Larger values would spill into neighbouring fields of the cache keys and mix up different
  // corners; corners() draws nothing for a null texture.
  if (radius >= (1 << 15) || thickness >= (1 << 15)) return nullptr;
  const uint32_t rgb = (static_cast<uint32_t>(byte(color.r)) << 16) | (static_cast<uint32_t>(byte(color.g)) << 8) |
                       byte(color.b);
  // From the top: 15 bits of radius, 15 of thickness, 2 of quadrant, then the colour in the low 24
  // bits. Alpha is left out, so a fade keeps using one texture.
  const uint64_t key = (static_cast<uint64_t>(radius) << 49) | (static_cast<uint64_t>(thickness) << 34) |
                       (static_cast<uint64_t>(quadrant) << 32) | rgb;
  SDL_Texture* t = nullptr;
  if (const auto* e = corners_.find(key)) {
    t = e->texture;
  } else {
    const std::vector<uint8_t>& cover = cornerCoverage(radius, thickness, quadrant);
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, radius, radius);
    if (!t) return nullptr;
    std::vector<uint32_t> px(cover.size());
    // ARGB8888 is defined on the 32-bit value, so coverage goes into the top byte and the colour
    // below it whatever the byte order of the machine.
    for (size_t i = 0; i < cover.size(); ++i) px[i] = (static_cast<uint32_t>(cover[i]) << 24) | rgb;
    SDL_UpdateTexture(t, nullptr, px.data(), radius * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    corners_.put(key, t, radius, radius);
  }
  // Set on hits as well as on new textures, since the texture still carries the alpha of its last
  // use.
  SDL_SetTextureAlphaMod(t, byte(alpha));
  return t;
}

void SdlPainter::corners(int x0, int y0, int x1, int y1, int rad, int thickness, Color color, float alpha) {
  // The order matches the quadrant numbers. Callers limit the radius to half the shorter side, so
  // the four squares do not overlap.
  const SDL_Rect places[4] = {{x0, y0, rad, rad}, {x1 - rad, y0, rad, rad}, {x0, y1 - rad, rad, rad}, {x1 - rad, y1 - rad, rad, rad}};
  for (int q = 0; q < 4; ++q) {
    if (clipped(places[q])) continue;
    if (SDL_Texture* c = corner(rad, thickness, q, color, alpha)) SDL_RenderCopy(renderer_, c, nullptr, &places[q]);
  }
}

SDL_Texture* SdlPainter::maskTexture(int w, int h, int radius) {
  // Height and radius have 20 bits each, so they must stay below 1048576 for keys to be distinct.
  const uint64_t key = (static_cast<uint64_t>(w) << 40) | (static_cast<uint64_t>(h) << 20) | static_cast<uint64_t>(radius);
  if (auto it = masks_.find(key); it != masks_.end()) return it->second;
  const PixelRect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
  SDL_Texture* t = shapeTexture(renderer_, w, h, [&](float x, float y) {
    return roundedRectCoverage(x, y, whole, static_cast<float>(radius));
  });
  // A failed texture is stored as null too, so it is not attempted again until releaseCaches().
  return masks_[key] = t;
}

void SdlPainter::fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) {
  // Whole pixels, so that the pieces meet without gaps or double-blended seams.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  // Both edges are rounded, not the width: x 10.4 with width 20.4 covers 10..31. Panels that share
  // an edge therefore meet on the same pixel.
  const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  if (x1 <= x0 || y1 <= y0 || alpha <= 0) return;
  // At most half the shorter side: a 30 x 20 panel asked for radius 50 gets 10.
  const int rad = std::min(static_cast<int>(std::lround(radius)), std::min(x1 - x0, y1 - y0) / 2);
  setDrawColor(renderer_, color, alpha);
  if (rad <= 0) {
    fillRect(renderer_, x0, y0, x1, y1);
    return;
  }
  // The pieces cover each pixel once. For 100 x 40 with radius 10 they are a middle of 80 x 40,
  // two sides of 10 x 20 and four corners of 10 x 10, together the full 4000 pixels.
  fillRect(renderer_, x0 + rad, y0, x1 - rad, y1);
  fillRect(renderer_, x0, y0 + rad, x0 + rad, y1 - rad);
  fillRect(renderer_, x1 - rad, y0 + rad, x1, y1 - rad);
  corners(x0, y0, x1, y1, rad, 0, color, alpha);
}

void SdlPainter::strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) {
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  if (x1 <= x0 || y1 <= y0 || alpha <= 0) return;
  // A thin line on a small scale could round to nothing, so at least one pixel is kept.
  const int t = std::max(1, static_cast<int>(std::lround(thickness)));
  // A corner narrower than the ring would make the straight parts overlap it.
  const int rad = std::min(std::max(static_cast<int>(std::lround(radius)), t), std::min(x1 - x0, y1 - y0) / 2);
  setDrawColor(renderer_, color, alpha);
  // The straight strips stop where the corner squares begin, as an overlap would show darker when
  // the ring is see-through.
  fillRect(renderer_, x0 + rad, y0, x1 - rad, y0 + t);
  fillRect(renderer_, x0 + rad, y1 - t, x1 - rad, y1);
  fillRect(renderer_, x0, y0 + rad, x0 + t, y1 - rad);
  fillRect(renderer_, x1 - t, y0 + rad, x1, y1 - rad);
  corners(x0, y0, x1, y1, rad, t, color, alpha);
}

// The share `amount` of a texture drawn into r: a fan of triangles from the centre,
// clockwise from twelve o'clock, with texture coordinates following the rectangle.
void SdlPainter::fan(SDL_Texture* texture, const PixelRect& r, Color color, float alpha, float amount) {
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  // The vertex colour multiplies the texture, so it colours a white mask and tints a picture by
  // the same path.
  const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(alpha)};
  auto vertexAt = [&](float angle) {
    // The point where the ray at `angle` leaves the rectangle.
    const float dx = std::sin(angle), dy = -std::cos(angle);
    // A ray nearly parallel to an axis never reaches that pair of sides; the huge distance leaves
    // the choice to the other one. At angle 0 in a 100 x 50 rectangle sx is 1e9 and sy is 25, the
    // middle of the top edge.
    const float sx = std::abs(dx) > 1e-6f ? (r.w / 2) / std::abs(dx) : 1e9f;
    const float sy = std::abs(dy) > 1e-6f ? (r.h / 2) / std::abs(dy) : 1e9f;
    const float s = std::min(sx, sy);
    const float px = cx + dx * s, py = cy + dy * s;
    return SDL_Vertex{{px, py}, c, {(px - r.x) / r.w, (py - r.y) / r.h}};
  };
  const SDL_Vertex centre{{cx, cy}, c, {0.5f, 0.5f}};
  // A full turn has 64 segments and a half turn 32, 5.625 degrees apiece; very small shares still
  // get four.
  const int segments = std::max(4, static_cast<int>(std::ceil(amount * 64)));
  const float total = std::clamp(amount, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<size_t>(segments) * 3);
  for (int i = 0; i < segments; ++i) {
    v.push_back(centre);
    v.push_back(vertexAt(total * static_cast<float>(i) / static_cast<float>(segments)));
    // The end angle is computed just as the next triangle's start angle, so neighbours share
    // exactly the same edge and leave no gap.
    v.push_back(vertexAt(total * static_cast<float>(i + 1) / static_cast<float>(segments)));
  }
  SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlPainter::fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) {
  const int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
  if (w <= 0 || h <= 0 || alpha <= 0 || amount <= 0) return;
  // The mask depends only on whole-pixel size and radius; colour, alpha and amount travel in the
  // vertices, so an animated fill reuses one texture.
  SDL_Texture* mask = maskTexture(w, h, static_cast<int>(std::lround(clampRadius(r, radius))));
  if (mask) fan(mask, r, color, alpha, amount);
}

SDL_Surface* SdlPainter::pictureSurface(const std::string& file) {
  if (auto it = surfaces_.find(file); it != surfaces_.end()) return it->second;
  SDL_Surface* s = loadRgbaImage(file);
  if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  // A file that failed is remembered as null, so it is not read again on each draw.
  return surfaces_[file] = s;
}

SDL_Texture* SdlPainter::picture(const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* s = pictureSurface(file)) {
    t = SDL_CreateTextureFromSurface(renderer_, s);
    // SDL gives a texture made from a surface that surface's blend mode, here none, so blending
    // has to be switched on explicitly.
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  return pictures_[file] = t;
}

// The picture resampled to exactly w x h, so that it is put on the target by a plain copy:
// a scaled copy cut by a clip rectangle samples the picture from a different origin, and
// an area redrawn over the last frame would then not match the pixels around it.
SDL_Texture* SdlPainter::scaledPicture(const std::string& file, int w, int h) {
  // key_ must stay untouched until put() below, which stores the texture under it; text() uses the
  // same string.
  key_.assign(file).append(1, '\x1f').append(std::to_string(w)).append(1, 'x').append(std::to_string(h));
  if (const auto* e = scaled_.find(key_)) return e->texture;
  SDL_Surface* src = pictureSurface(file);
  if (!src) return nullptr;
  SDL_Texture* t = nullptr;
  if (src->w == w && src->h == h) {
    t = SDL_CreateTextureFromSurface(renderer_, src);
  } else if (SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
    // Sampled as the software painter samples (from a halving of about this size when it is
    // drawn smaller), not by a nearest-pixel blit, which makes small pictures pixelated.
    PictureMips mips(src);
    // A square picture of 1024 pixels drawn at 64 is read from its 256 pixel halving, so sx and sy
    // are 4 and an output pixel averages a 4 x 4 block.
    const PictureMips::Level level = mips.forSize(static_cast<float>(w), static_cast<float>(h));
    const float sx = static_cast<float>(level.w) / static_cast<float>(w);
    const float sy = static_cast<float>(level.h) / static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<uint8_t*>(dst->pixels) + static_cast<size_t>(y) * static_cast<size_t>(dst->pitch);
      for (int x = 0; x < w; ++x) {
        float c[4];
        PictureMips::sampleArea(level, static_cast<float>(x) * sx, static_cast<float>(x + 1) * sx,
                                static_cast<float>(y) * sy, static_cast<float>(y + 1) * sy, c);
        uint8_t* q = row + static_cast<size_t>(x) * 4;
        // The sample is premultiplied while the texture blends straight alpha, so colour is
        // divided by alpha again. Half white and half transparent gives 127.5 at alpha 0.5, stored
        // as colour 255 and alpha 128. Zero alpha is kept out of the division.
        for (int k = 0; k < 3; ++k) q[k] = c[3] > 0 ? static_cast<uint8_t>(std::min(255.0f, c[k] / c[3] + 0.5f)) : 0;
        q[3] = static_cast<uint8_t>(std::min(255.0f, c[3] * 255 + 0.5f));
      }
    }
    t = SDL_CreateTextureFromSurface(renderer_, dst);
    SDL_FreeSurface(dst);
  }
  // Unlike a file that failed to load, a texture that could not be made is not remembered, so the
  // next draw tries again.
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  scaled_.put(key_, t, w, h);
  return t;
}

bool SdlPainter::drawPicture(const PictureRef& ref, const PixelRect& r, const PictureStyle& style) {
  // False means there is no usable picture; once the file has loaded the result is true, even when
  // size, alpha or fill amount leaves nothing to draw.
  if (ref.file.empty()) return false;
  const std::string file = ref.file.string();
  SDL_Surface* s = pictureSurface(file);
  if (!s) return false;
  const PixelRect dst = style.preserveAspect ? fitAspect(r, s->w, s->h) : r;
  // A partial radial fill uses the full-size texture, because the fan maps texture coordinates
  // itself; a complete one takes the ordinary path below.
  if (style.radial && style.fillAmount < 1) {
    SDL_Texture* t = picture(file);
    if (t && style.fillAmount > 0) fan(t, dst, style.tint, style.alpha, style.fillAmount);
    return true;
  }
  const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
  const int x1 = static_cast<int>(std::lround(dst.x + dst.w)), y1 = static_cast<int>(std::lround(dst.y + dst.h));
  if (x1 <= x0 || y1 <= y0 || style.alpha <= 0) return true;
  SDL_Texture* t = scaledPicture(file, x1 - x0, y1 - y0);
  if (!t) return true;
  // The cached texture keeps the tint of its last use, so colour and alpha are both set again for
  // this draw.
  tint(t, style.tint, style.alpha);
  const SDL_Rect d{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderCopy(renderer_, t, nullptr, &d);
  return true;
}

// A run in its colour, drawn white by the font and coloured once here, so that at full
// alpha it is put on the target by a plain blend.
const TextureLru<std::string>::Entry* SdlPainter::text(const std::string& run, int pixelSize, bool bold, Color color) {
  const char rgb[3] = {static_cast<char>(byte(color.r)), static_cast<char>(byte(color.g)), static_cast<char>(byte(color.b))};
  // The colour is a fixed three bytes at the end, so even a byte equal to the separator cannot
  // make two keys collide. Alpha is not part of it; drawText() applies that.
  key_.assign(run).append(1, '\x1f').append(std::to_string(pixelSize)).append(1, bold ? 'b' : 'r').append(rgb, 3);
  if (const auto* e = texts_.find(key_)) return e;
  SDL_Surface* drawn = fonts_.render(run, pixelSize, bold);
  if (!drawn) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  if (!s) return nullptr;
  // Going through uint8_t matters where char is signed: a 255 held as -1 would otherwise widen to
  // set the higher bits too.
  const uint32_t tint = (static_cast<uint32_t>(static_cast<uint8_t>(rgb[0])) << 16) |
                        (static_cast<uint32_t>(static_cast<uint8_t>(rgb[1])) << 8) | static_cast<uint8_t>(rgb[2]);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
    // Keeps the glyph's alpha, which holds its smooth edges, and replaces only the colour.
    for (int x = 0; x < s->w; ++x) row[x] = (row[x] & 0xFF000000u) | tint;
  }
  SDL_UnlockSurface(s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  const int w = s->w, h = s->h;
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return texts_.put(key_, t, w, h);
}

const TextLayout* SdlPainter::layoutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) {
  // The layout stays owned by the cache, which releaseCaches() clears, so callers must not free
  // it.
  return &layouts_.get(text, style, boxWidth, boxHeight);
}

void SdlPainter::drawText(std::string_view str, const PixelRect& box, const TextStyle& style) {
  if (style.alpha <= 0 || str.empty()) return;
  const int size = static_cast<int>(std::lround(style.pixelSize));
  if (size < 1) return;
  const TextLayout& layout = layouts_.get(str, style, box.w, box.h);
  for (const auto& line : layout.lines)
    for (const auto& run : line.runs) {
      const auto* t = text(run.text, size, style.bold, run.color);
      if (!t) continue;
      // Whole-pixel positions keep the glyphs from being resampled. The run is centred in its
      // line: a 24 pixel texture in a line height of 30 starts 3 pixels down.
      const SDL_FRect d{std::round(box.x + line.left + run.x),
                        std::round(box.y + line.top + (layout.lineHeight - static_cast<float>(t->h)) / 2),
                        static_cast<float>(t->w), static_cast<float>(t->h)};
      if (clipped({static_cast<int>(d.x), static_cast<int>(d.y), t->w, t->h})) continue;
      // The two alphas multiply: a run at 0.5 in a style at 0.5 gives 0.25, byte 64.
      SDL_SetTextureAlphaMod(t->texture, byte(run.color.a * style.alpha));
      SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
    }
}

}  // namespace mg::app
