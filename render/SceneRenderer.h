#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/TextMeasurer.h"
#include "engine/ui/UiTree.h"
#include "render/Painter.h"
#include "render/Viewport.h"

namespace mg {

class Visual;
struct TextLayout;

// One thing a frame draws, with everything that decides its pixels, so two frames can be
// compared command by command.
struct DrawCommand {
  const Visual* source = nullptr;  // which widget drew it, to match frames; not compared
  bool isText = false;
  PixelRect rect;
  std::optional<PixelRect> clip;  // the scroll areas above it
  // A picture, or the panel drawn in its place without one (or when its file is missing).
  std::string pictureFile;
  PictureStyle picture;
  Color color;
  float alpha = 1;
  float radius = 0;
  float outlineWidth = 0;  // > 0: a ring of that width
  bool radial = false;
  float fillAmount = 1;
  // A text.
  std::string text;
  TextStyle textStyle;

  bool drawsLike(const DrawCommand& o) const;
};

// Draws the switched-on widgets of a scene through a painter, back to front in the
// engine's drawing order: pictures (a sprite, or a rounded panel without one) and labels
// (at their fitted size, wrapped and aligned), each at its shown alpha. Children of a
// scroll area are clipped to it.
class SceneRenderer {
 public:
  struct Stats {
    int pictures = 0;
    int panels = 0;
    int texts = 0;
  };

  // The whole frame.
  Stats render(SceneObject& root, const Viewport& viewport, Painter& painter) const;

  // What a frame draws, back to front; commands that leave no pixel are left out.
  std::vector<DrawCommand> commands(SceneObject& root, const Viewport& viewport) const;
  // The same into `out`, reusing its commands' storage (their strings keep their room).
  void commands(SceneObject& root, const Viewport& viewport, std::vector<DrawCommand>& out) const;
  // The whole frame from its commands.
  Stats draw(const std::vector<DrawCommand>& commands, const Viewport& viewport, Painter& painter) const;
  // Only the areas (whole pixels, not overlapping) over what the target shows. `bounds`
  // gives each command's pixels (see pixelBounds), so commands outside an area are
  // skipped.
  Stats drawAreas(const std::vector<DrawCommand>& commands, const std::vector<PixelRect>& bounds,
                  const Viewport& viewport, Painter& painter, std::span<const PixelRect> areas) const;

  // Whole pixels a command may touch, clipped to its scroll areas and the target: its
  // rectangle with a margin for smoothed edges; for a text the lines as the measurer
  // sets them, with a margin for glyphs that reach past their advance.
  static PixelRect pixelBounds(const DrawCommand& command, const Viewport& viewport, const TextMeasurer& measurer);
  // The same with a text's lines already laid out (ignored for other commands).
  static PixelRect pixelBounds(const DrawCommand& command, const Viewport& viewport, const TextLayout& layout);

  // What is drawn for one label: its box on the target and the style.
  struct TextPlacement {
    SceneObject* object;
    PixelRect box;
    TextStyle style;
  };
  // Every label that would be drawn, in drawing order (for checks of text placement).
  static std::vector<TextPlacement> texts(SceneObject& root, const Viewport& viewport);

  Color letterbox{0, 0, 0, 1};
  Color canvas = Color::rgb(0x1E2A44);
  float outlineWidth = 6;  // canvas units, for pictures drawn as rings
  // An object drawn elsewhere (a layer of the page's own): left out with its children.
  const SceneObject* apart = nullptr;

 private:
  void drawOne(const DrawCommand& c, Painter& painter, Stats& stats) const;

  mutable ui::DrawList walked_;  // the last walk's storage, reused
};

}  // namespace mg
