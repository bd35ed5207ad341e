/*
 * Supplies smaller versions of a picture and reads filtered colours from them, for drawing it well
 * below its own size. Halved levels are built on demand by forSize, each from the one before, and
 * kept for later calls. The static samplers then read whichever level they are given, in that
 * level's own pixel coordinates, and return colour premultiplied on a 0 to 255 scale with alpha
 * from 0 to 1.
 */
#include "app/PictureMips.h"

#include <SDL.h>

#include <algorithm>

namespace mg::app {

// Level 0 points straight at the surface's pixels, so the surface must outlive this object.
PictureMips::PictureMips(const SDL_Surface* rgba)
    : base_{static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, static_cast<size_t>(rgba->pitch)} {
  levels_.push_back(base_);
}

namespace {

// Half the size, rounded up; an odd last row or column is averaged with itself.
std::vector<uint8_t> halve(const PictureMips::Level& src, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float c[3] = {0, 0, 0}, a = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // Width 5 halves to 3: x = 2 would read columns 4 and 5, and the clamp makes both 4.
          const int sx = std::min(2 * x + dx, src.w - 1), sy = std::min(2 * y + dy, src.h - 1);
          const uint8_t* p = src.pixels + static_cast<size_t>(sy) * src.pitch + static_cast<size_t>(sx) * 4;
          const float pa = p[3];
          c[0] += p[0] * pa;  // weighted by alpha: transparent pixels lend no colour to the edge
          c[1] += p[1] * pa;
          c[2] += p[2] * pa;
          a += pa;
        }
      uint8_t* q = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      for (int k = 0; k < 3; ++k) q[k] = a > 0 ? static_cast<uint8_t>(c[k] / a + 0.5f) : 0;
      q[3] = static_cast<uint8_t>(a / 4 + 0.5f);
    }
  }
  return out;
}

}  // namespace

PictureMips::Level PictureMips::forSize(float drawnW, float drawnH) {
  // Four level pixels or more under each drawn one: the area mean then spans enough of them
  // that the halvings' own grid does not show, at most about 10 x 10 reads a pixel.
  drawnW *= 4;
  // A 1000-pixel side drawn at 100 needs 400: the 500 level passes, 250 does not, so 500 is
  // returned.
  drawnH *= 4;
  size_t i = 0;
  for (;;) {
    if (i + 1 == levels_.size()) {
      const Level last = levels_.back();
      const int w = (last.w + 1) / 2, h = (last.h + 1) / 2;
      // A 1x1 level halves to 1x1 again, so without the first test a drawn size of zero would add
      // levels forever.
      if ((last.w <= 1 && last.h <= 1) || w < drawnW || h < drawnH) break;
      halvings_.push_back(halve(last, w, h));
      // The level points into the buffer halvings_ holds, which must stay alive as long as the
      // level is used.
      levels_.push_back(Level{halvings_.back().data(), w, h, static_cast<size_t>(w) * 4});
    }
    const Level& next = levels_[i + 1];
    // Checked again because an earlier, smaller drawing may have left levels too small for this
    // one.
    if (next.w < drawnW || next.h < drawnH) break;
    ++i;
  }
  return levels_[i];
}

void PictureMips::sample(const Level& level, float u, float v, float out[4]) {
  // Pixel centres lie at halves: u = 2.25 becomes 1.75, a quarter of column 1 and three quarters
  // of column 2.
  u = std::clamp(u - 0.5f, 0.0f, static_cast<float>(level.w - 1));
  v = std::clamp(v - 0.5f, 0.0f, static_cast<float>(level.h - 1));
  const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
  const int u1 = std::min(u0 + 1, level.w - 1), v1 = std::min(v0 + 1, level.h - 1);
  const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
  const int xs[4] = {u0, u1, u0, u1}, ys[4] = {v0, v0, v1, v1};
  const float weights[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
  out[0] = out[1] = out[2] = out[3] = 0;
  for (int k = 0; k < 4; ++k) {
    const uint8_t* p = level.pixels + static_cast<size_t>(ys[k]) * level.pitch + static_cast<size_t>(xs[k]) * 4;
    const float a = p[3] / 255.0f * weights[k];
    out[0] += p[0] * a;  // premultiplied, so transparent neighbours do not darken edges
    out[1] += p[1] * a;
    out[2] += p[2] * a;
    out[3] += a;
  }
}

void PictureMips::sampleArea(const Level& level, float u0, float u1, float v0, float v1, float out[4]) {
  if (u1 - u0 <= 1 && v1 - v0 <= 1) {
    sample(level, (u0 + u1) / 2, (v0 + v1) / 2, out);
    return;
  }
  u0 = std::max(u0, 0.0f);
  v0 = std::max(v0, 0.0f);
  u1 = std::min(u1, static_cast<float>(level.w));
  v1 = std::min(v1, static_cast<float>(level.h));
  out[0] = out[1] = out[2] = out[3] = 0;
  float area = 0;
  for (int y = static_cast<int>(v0); static_cast<float>(y) < v1; ++y) {
    const float wy = std::min(static_cast<float>(y + 1), v1) - std::max(static_cast<float>(y), v0);
    const uint8_t* row = level.pixels + static_cast<size_t>(y) * level.pitch;
    for (int x = static_cast<int>(u0); static_cast<float>(x) < u1; ++x) {
      // Weight is the covered part of the pixel: from 1.25 to 3.5, columns 1, 2 and 3 count 0.75,
      // 1 and 0.5.
      const float w = wy * (std::min(static_cast<float>(x + 1), u1) - std::max(static_cast<float>(x), u0));
      const uint8_t* p = row + static_cast<size_t>(x) * 4;
      const float a = p[3] / 255.0f * w;
      out[0] += p[0] * a;
      out[1] += p[1] * a;
      out[2] += p[2] * a;
      out[3] += a;
      area += w;
    }
  }
  // A rectangle wholly outside the level covers nothing and stays transparent, avoiding a division
  // by zero.
  if (area <= 0) return;
  for (int k = 0; k < 4; ++k) out[k] /= area;
}

size_t PictureMips::extraBytes() const {
  size_t n = 0;
  for (const auto& h : halvings_) n += h.size();
  return n;
}

}  // namespace mg::app
