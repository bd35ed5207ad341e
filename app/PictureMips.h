#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace mg::app {

// A picture and its halvings (each pixel the average of four, weighted by their alpha), so
// that a picture drawn at a small fraction of its size is averaged from a smaller copy at a
// bounded cost: bilinear taps on the full picture skip most of its pixels and the result
// looks pixelated. Both desktop painters sample through this, so a window and a
// screenshot show the same pixels.
class PictureMips {
 public:
  // Pixels in bytes R, G, B, A, rows `pitch` bytes apart.
  struct Level {
    const uint8_t* pixels;
    int w, h;
    size_t pitch;
  };

  // `rgba` is a 32-bit RGBA surface; it must outlive this object.
  explicit PictureMips(const SDL_Surface* rgba);

  // The smallest level still at least four times the drawn size (the picture itself when it
  // is drawn at a quarter of its size or larger). The halvings are made on first need.
  Level forSize(float drawnW, float drawnH);

  // Premultiplied colour and alpha at (u, v), in pixels of `level` (pixel centres at .5),
  // bilinear between the four nearest pixels: out = {r*a, g*a, b*a, a}, channels 0..255, a 0..1.
  static void sample(const Level& level, float u, float v, float out[4]);
  // The same for the pixel that covers [u0, u1) x [v0, v1) of `level`: the mean over that
  // area, partial pixels by their share, when it spans more than a pixel; bilinear at its
  // centre otherwise (a picture drawn larger than it is).
  static void sampleArea(const Level& level, float u0, float u1, float v0, float v1, float out[4]);

  size_t extraBytes() const;

 private:
  Level base_;
  std::vector<std::vector<uint8_t>> halvings_;
  std::vector<Level> levels_;
};

}  // namespace mg::app
