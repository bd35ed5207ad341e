/*
 * Small value types for positions, canvas rectangles and colours, passed by copy and holding no
 * shared state.
 */
#pragma once
#include <cstdint>

namespace mg {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Compares floats exactly, without tolerance.
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

// Canvas rectangles: x and y are the bottom-left corner, y grows upwards.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  // All four edges count as inside, so two touching rectangles both contain a point on their
  // common edge.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  // Takes 0xRRGGBB: 0xFF8000 gives r 1, g about 0.502 and b 0. Bits above the lowest 24 are
  // ignored.
  static Color rgb(uint32_t hex, float alpha = 1) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
  }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace mg
