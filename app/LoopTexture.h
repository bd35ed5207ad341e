#pragma once
#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/FontLibrary.h"
#include "driver/LoopApart.h"
#include "render/Viewport.h"

namespace mg {
class FrontEnd;
class Runtime;
}

namespace mg::app {

// The window's way of showing a looping clip that only scales one widget (see LoopApart):
// while it is all that moves, the widget is drawn once at its largest into a surface of
// its own, and each display frame puts the still scene back under where it was drawn last
// and draws that surface scaled about its fixed point (smoothly), without building the scene's
// commands at all. The still scene under the widget's largest extent is copied from the
// frames the scene draws while the widget is left out of them.
class LoopTexture {
 public:
  // `renderer` draws into `frame`, the window's persistent frame.
  LoopTexture(FrontEnd& core, SDL_Renderer* renderer, SDL_Surface* frame, const FontLibrary& fonts);
  ~LoopTexture();  // ends without drawing (the renderer may be going)
  LoopTexture(const LoopTexture&) = delete;
  LoopTexture& operator=(const LoopTexture&) = delete;

  // After each frame the scene drew, with its areas: keeps the copy of the still scene.
  void sceneDrawn(const std::vector<PixelRect>& areas);
  // After each frame the game played: starts, keeps or ends the layer. True when the
  // scene must be drawn again (the widget left it or comes back into it).
  bool update();
  // After a wake of the front end at `now` that answered `next`: after a game frame the
  // layer is started, kept or ended (the scene drawn again when the widget leaves it or
  // comes back), then the widget is drawn. The answer is when to wake next: the next
  // display frame while the layer is on.
  double afterWake(double now, double next);
  // Draws the widget as it stands at `now` (the front end's clock) if it moved or was
  // drawn over since.
  void draw(double now);
  // Ends the layer; with `restore`, puts the still scene back where the widget was (the
  // frame still holds the pixels drawn into it).
  void end(bool restore = true);
  bool on() const { return player_ != nullptr; }
  // The rectangles of the frame drawn since the last call, to put on screen.
  std::vector<PixelRect> takeDrawn() { return std::exchange(drawn_, {}); }
  // Off: the scene draws the widget itself.
  bool allowed = true;

 private:
  bool start(ClipPlayer& player);
  bool sameViewport() const;
  void copyStill(const SDL_Rect& r);
  SDL_Rect placeAt(double gameTime) const;
  void freeSurfaces();

  FrontEnd& core_;
  SDL_Renderer* renderer_;
  SDL_Surface* frame_;
  const FontLibrary& fonts_;
  LoopApart apart_;
  ClipPlayer* player_ = nullptr;
  Vec2 peak_{1, 1};
  LoopApart::Shape shape_;  // what widget_ shows
  LoopApart::Shape check_;  // the widget as it is now
  Viewport viewport_;
  SDL_Rect bounds_{};
  SDL_Surface* widget_ = nullptr;  // at the largest size, straight alpha
  SDL_Surface* still_ = nullptr;   // the scene without it, under bounds_
  SDL_Surface* scaled_ = nullptr;  // the widget at this frame's size
  bool captured_ = false;          // still_ holds the scene
  bool stale_ = false;             // the scene drew over the widget
  std::optional<SDL_Rect> last_;   // where it was drawn last
  std::vector<PixelRect> drawn_;
  // After a start that failed, the game time to try again.
  double retryAt_ = 0;
  const Runtime* retryIn_ = nullptr;  // on that game's clock
};

}  // namespace mg::app
