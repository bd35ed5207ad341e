#pragma once
#include <optional>
#include <string_view>

#include "engine/AssetLibrary.h"
#include "engine/Geometry.h"
#include "engine/ui/Label.h"

namespace mg {

struct TextLayout;

// A rectangle in pixels: x, y of the top-left corner, y grows downwards.
struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  PixelRect intersect(const PixelRect& o) const;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// How a picture fills its rectangle.
struct PictureStyle {
  Color tint{1, 1, 1, 1};  // multiplies the picture's colours; tint.a is ignored
  float alpha = 1;         // the shown alpha, alpha groups included
  bool radial = false;     // only the share `fillAmount` is drawn, clockwise from the top
  float fillAmount = 1;
  bool preserveAspect = true;
  friend bool operator==(const PictureStyle&, const PictureStyle&) = default;
};

// How a text is set in its box.
struct TextStyle {
  float pixelSize = 48;
  Color color{1, 1, 1, 1};  // colour outside <color=#RRGGBB> tags; color.a is ignored
  float alpha = 1;
  TextAlign align = TextAlign::Centre;
  bool bold = false;
  bool richText = true;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Everything the scene renderer draws goes through these calls, so the SDL window and
// the software buffer (screenshots, tests) draw the same picture. Coordinates are pixels
// of the target, y down.
class Painter {
 public:
  virtual ~Painter() = default;

  // Starts a frame: the whole target in `letterbox`, the canvas area in `canvas`.
  virtual void begin(const PixelRect& canvasArea, Color letterbox, Color canvas) = 0;
  // Starts redrawing one area (whole pixels) over what the target already shows: the
  // area is cleared as begin() clears it, and drawing keeps inside it until the next
  // area or finish(). Every pixel must come out as a whole frame would draw it, so a
  // painter's pixels may not depend on where the clip lies.
  virtual void beginArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) = 0;
  // The same for an area whose first command writes every pixel opaquely: a painter
  // whose opaque panels replace what lies under them may leave out the clear.
  virtual void beginCoveredArea(const PixelRect& area, const PixelRect& canvasArea, Color letterbox, Color canvas) {
    beginArea(area, canvasArea, letterbox, canvas);
  }
  virtual void finish() = 0;

  // Restricts drawing to the rectangle (scroll areas, redrawn areas); nullopt draws
  // everywhere.
  virtual void setClip(std::optional<PixelRect> clip) = 0;

  virtual void fillRoundedRect(const PixelRect& r, float radius, Color color, float alpha) = 0;
  // A ring along the edge of a rounded rectangle, `thickness` pixels wide.
  virtual void strokeRoundedRect(const PixelRect& r, float radius, float thickness, Color color, float alpha) = 0;
  // The share `amount` of a rounded rectangle, clockwise from the top (progress circles
  // drawn without a sprite).
  virtual void fillRoundedRectRadial(const PixelRect& r, float radius, Color color, float alpha, float amount) = 0;
  // False when the picture cannot be loaded; the caller then draws a panel instead.
  virtual bool drawPicture(const PictureRef& picture, const PixelRect& r, const PictureStyle& style) = 0;
  // Wrapped at spaces to the box's width, aligned in the box, with rich-text colour tags.
  virtual void drawText(std::string_view text, const PixelRect& box, const TextStyle& style) = 0;
  // The lines drawText sets for the text in a box of that size, from the painter's own
  // measurer, or nullptr from a painter that keeps none. Valid until the next call.
  virtual const TextLayout* layoutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) {
    (void)text, (void)style, (void)boxWidth, (void)boxHeight;
    return nullptr;
  }
};

}  // namespace mg
