#include <string>
#include <vector>

#include "engine/ui/Box.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Visual.h"
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

// On the narrowest phone (360 CSS px for the 1080 canvas) 44 CSS px are 132 canvas units.
constexpr float kSmallestTarget = 132;

Rect unite(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Where a touch reaches the button: its own box and every part below it that takes taps
// and passes them up to it (a part with a button of its own keeps them).
void addHitArea(const SceneObject& o, Rect& area) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    const SceneObject& c = o.child(i);
    if (c.get<PushButton>()) continue;
    const Visual* v = c.get<Visual>();
    const Box* box = c.get<Box>();
    if (v && v->catchesTaps && box) area = unite(area, box->worldRect());
    addHitArea(c, area);
  }
}

// Every button, shown now or not, by its window and name, with what a touch can reach.
void collect(const SceneObject& o, const std::string& path, std::vector<std::pair<std::string, Rect>>& out) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    const SceneObject& c = o.child(i);
    const std::string name = path.empty() ? c.name() : path + "/" + c.name();
    if (c.get<PushButton>() && c.get<Box>()) {
      Rect area = c.get<Box>()->worldRect();
      addHitArea(c, area);
      out.emplace_back(name, area);
    }
    collect(c, name, out);
  }
}

class TouchTargets : public GameFixture {};

TEST_F(TouchTargets, EveryButtonOfEveryWindowTakesA44PixelFingerOnTheNarrowestPhone) {
  start();
  frames(2);
  std::vector<std::pair<std::string, Rect>> buttons;
  collect(runtime.root(), "", buttons);
  ASSERT_GT(buttons.size(), 40u) << "the scene's buttons were not found";
  for (const auto& [name, r] : buttons) {
    EXPECT_GE(r.w, kSmallestTarget - 0.5f) << name << " is " << r.w << " wide";
    EXPECT_GE(r.h, kSmallestTarget - 0.5f) << name << " is " << r.h << " tall";
  }
}

}  // namespace
}  // namespace mg
