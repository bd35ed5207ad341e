#pragma once
#include <cstdint>

#include "engine/Geometry.h"

namespace mg {

class PushButton;
class Runtime;
class SceneObject;

// The button under a finger that is down. It shows pressed from the frame the finger
// lands until the finger lifts (the tap itself then acts as any tap does), slides into a
// drag, is cancelled, or the button stops taking taps (switched off, covered, locked; for
// a finger, also while input is shut).
class HeldButton {
 public:
  // The finger lands at the point: the button a tap there would press shows pressed.
  // With `only`, it must be that object's button (a key pressing the focused widget).
  void down(Runtime& rt, Vec2 point, const SceneObject* only = nullptr);
  void release(Runtime& rt);
  // Lets go of a button that no longer takes a tap.
  void check(Runtime& rt);
  PushButton* button(const Runtime& rt) const;

 private:
  uint64_t id_ = 0;  // the button's component id, 0 while none is held
  bool byKey_ = false;
};

}  // namespace mg
