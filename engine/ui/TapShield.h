#pragma once
#include "engine/Component.h"

namespace mg {

class SceneObject;

// While raised, the subtree of its object takes no taps: a tap that lands on it presses
// nothing there and goes no further, so nothing beneath is pressed either. A window on
// its way out raises it, so a second tap on a button it is closing is never a second
// press.
class TapShield : public Component {
 public:
  bool raised = false;

  // Raises or lowers the shield of `o`, adding one when needed.
  static void set(SceneObject& o, bool raised);
  // Whether `o` or one of its parents holds a raised shield.
  static bool covers(const SceneObject& o);

  std::string_view className() const override { return "TapShield"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<TapShield>(*this); }
};

}  // namespace mg
