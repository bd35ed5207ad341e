#pragma once
#include <string>
#include <vector>

#include "driver/FrontEnd.h"
#include "driver/LoopApart.h"
#include "render/SceneRenderer.h"
#include "web/src/CanvasPainter.h"

namespace mg::web {

// The page's way of showing a looping clip that only scales one widget (see LoopApart):
// while it is all that moves, the widget is drawn once into a small canvas over the
// game's, at the clip's largest size, and the browser's compositor scales it; the game's
// canvas leaves it out and stays still, and the game plays no frames until something else
// is due. The game keeps the clip's time (its loop is a function of the time since it
// started, and the front end plays all the real time at its next frame), so a tap meets
// the widget where it is drawn. The layer ends at the first frame in which anything else
// moves or the widget, or what lies over it, changes.
class LoopLayer {
 public:
  LoopLayer(FrontEnd& core, int target) : core_(core), apart_(core), painter_(target) {}

  // After each frame: starts, keeps or ends the layer. True when the game's canvas must
  // be drawn again (the widget left it or came back).
  bool update();
  // The layer goes (a resize, a pause, a shot, a picture that arrived); the next frame
  // may start it again.
  void end();
  bool on() const { return player_ != nullptr; }
  // Off: the game draws everything itself (?layers=off, the redraw outlines, whole frames).
  bool allowed = true;

 private:
  // The painter for the layer's canvas: coordinates stay those of the game's canvas, the
  // page moves them into the layer and clears it to transparent.
  class Painter final : public mg::Painter {
   public:
    explicit Painter(int target) : inner_(target) {}
    PixelRect bounds;
    void begin(const PixelRect&, Color, Color) override;
    void beginArea(const PixelRect&, const PixelRect&, Color, Color) override;
    void finish() override { inner_.finish(); }
    void setClip(std::optional<PixelRect> clip) override { inner_.setClip(clip); }
    void fillRoundedRect(const PixelRect& r, float radius, Color c, float a) override {
      inner_.fillRoundedRect(r, radius, c, a);
    }
    void strokeRoundedRect(const PixelRect& r, float radius, float t, Color c, float a) override {
      inner_.strokeRoundedRect(r, radius, t, c, a);
    }
    void fillRoundedRectRadial(const PixelRect& r, float radius, Color c, float a, float amount) override {
      inner_.fillRoundedRectRadial(r, radius, c, a, amount);
    }
    bool drawPicture(const PictureRef& p, const PixelRect& r, const PictureStyle& s) override {
      return inner_.drawPicture(p, r, s);
    }
    void drawText(std::string_view text, const PixelRect& box, const TextStyle& s) override {
      inner_.drawText(text, box, s);
    }
    const TextLayout* layoutText(std::string_view text, const TextStyle& s, float w, float h) override {
      return inner_.layoutText(text, s, w, h);
    }

   private:
    CanvasPainter inner_;
  };

  bool start(ClipPlayer& player);
  double phase() const;

  FrontEnd& core_;
  LoopApart apart_;
  Painter painter_;
  ClipPlayer* player_ = nullptr;
  Vec2 peak_{1, 1};
  LoopApart::Shape shape_;  // what the layer shows
  LoopApart::Shape check_;  // the widget as it is now
};

}  // namespace mg::web
