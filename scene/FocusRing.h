#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace mg {

class Box;
struct SceneContext;

// The ring round what the keyboard focus is on, over every window. It follows its
// target while the target moves (a sliding tile) and goes away with it; it never
// catches taps.
class FocusRing : public Component {
 public:
  static constexpr float kMargin = 10;
  SceneObject* ring = nullptr;

  // Rings the widget with that box (by component id), or nothing (0).
  void follow(uint64_t boxId);
  uint64_t target() const { return target_; }
  void onFrame() override;
  std::string_view className() const override { return "FocusRing"; }

 private:
  void place();
  uint64_t target_ = 0;
};

void buildFocusRing(SceneContext& ctx);

}  // namespace mg
