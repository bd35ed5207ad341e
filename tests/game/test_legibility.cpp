// Button labels stay legible: every white label drawn straight on a button's face has at
// least 3:1 contrast with it (the large-text level of the web's accessibility guidelines).
#include <cmath>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "scene/Theme.h"
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

double luminance(const Color& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(const Color& a, const Color& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
  if (o.get<PushButton>() && o.get<Picture>()) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), out);
}

using Legibility = GameFixture;

TEST_F(Legibility, ButtonLabelsHaveAtLeastThreeToOneContrast) {
  start();
  std::vector<SceneObject*> buttons;
  collect(runtime.root(), buttons);
  ASSERT_GT(buttons.size(), 50u);
  int checked = 0;
  for (SceneObject* b : buttons) {
    const Picture* face = b->get<Picture>();
    if (face->sprite || face->outline || face->color.a < 0.99f) continue;  // a picture or a frame: no flat face
    for (size_t i = 0; i < b->childCount(); ++i) {
      const Label* label = b->child(i).get<Label>();
      if (!label || label->color != theme::text) continue;
      ++checked;
      EXPECT_GE(contrast(label->color, face->color), 3.0) << b->name() << " in " << b->parent()->name();
    }
  }
  EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace mg
