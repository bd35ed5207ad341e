#pragma once
#include <optional>
#include <vector>

#include "engine/ClipPlayer.h"
#include "engine/Geometry.h"
#include "render/SceneRenderer.h"

namespace mg {

class FrontEnd;

// A looping clip that only scales one widget (the daily bonus's pulse), shown by a front
// end apart from the scene while nothing else moves: the widget is drawn once at the
// clip's largest size and scaled about the point the scaling keeps still, and the game
// plays no frames until something else is due (FrontEnd::setLoopsShownApart). This holds
// what any front end needs for it: which player qualifies, the clip's key frames and its
// scale at a moment, the widget's commands at its largest and its fixed point.
class LoopApart {
 public:
  struct Key {
    double offset;  // share of the period
    Vec2 scale;
  };
  // The clip as key frames joined by straight lines (each step is linear, so the moments
  // where steps begin and end are all it needs), or none when it moves anything but the
  // scale or jumps anywhere in its period.
  static std::optional<std::vector<Key>> keysOf(const Clip& clip);
  // The clip's scale `t` seconds into its period, its steps applied in order as the
  // tweens apply them; nullopt before any step has begun.
  static std::optional<Vec2> scaleAt(const Clip& clip, double t);
  // The largest scale on each axis.
  static Vec2 peakOf(const std::vector<Key>& keys);
  // Seconds into the player's loop at game time `time`.
  static double phase(const ClipPlayer& player, double time);

  explicit LoopApart(FrontEnd& core) : core_(core) {}

  // The one player whose loop is all that moves, if its clip can be shown apart; `current`
  // is looked at first.
  ClipPlayer* candidate(ClipPlayer* current) const;

  // The widget as drawn at scale `peak`: its commands, their pixels (whole, with a margin
  // for smoothed edges) and the fixed point of the scaling, in target pixels. False when
  // something drawn after it overlaps it (apart, it would lie over what covers it).
  struct Shape {
    std::vector<DrawCommand> commands;
    PixelRect bounds;
    Vec2 pivot;
    bool drawsLike(const Shape& o) const;
  };
  bool widget(ClipPlayer& player, Vec2 peak, Shape& out) const;

 private:
  FrontEnd& core_;
  mutable std::vector<DrawCommand> scratch_;  // the whole scene
};

}  // namespace mg
