#pragma once
#include <optional>

#include "engine/Geometry.h"

namespace mg {

// Tells a tap from a drag for one pointer (mouse button or finger), in canvas units: a
// press released without moving further than the threshold is a tap at the release
// point; once it has moved further, it scrolls by how far it moves and never taps.
class PointerGesture {
 public:
  explicit PointerGesture(float dragThreshold = 24) : threshold_(dragThreshold) {}

  void down(Vec2 p);
  // The scroll to apply (content follows the pointer: moving up gives a positive amount).
  std::optional<float> move(Vec2 p);
  // The tap, if the press was one; the gesture is over either way.
  std::optional<Vec2> up(Vec2 p);
  void cancel() { pressed_ = false; }

  bool pressed() const { return pressed_; }
  bool dragging() const { return dragging_; }
  // Where the press began (the scroll area under it is the one that scrolls).
  Vec2 start() const { return start_; }

 private:
  float threshold_;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 start_;
  Vec2 last_;
};

}  // namespace mg
