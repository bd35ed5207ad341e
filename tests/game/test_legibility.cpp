// Labels stay legible: every white label drawn straight on a button's face, and every label
// of any colour on the nearest flat face beneath it, has at least 3:1 contrast with it (the
// large-text level of the web's accessibility guidelines).
#include <algorithm>
#include <cmath>
#include <string>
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

// Every label paired with the nearest flat, opaque face among itself and its ancestors.
struct OnFace {
  const Label* label;
  const Picture* face;
  std::string path;
};
void labelsOnFaces(SceneObject& o, const Picture* face, const std::string& path, std::vector<OnFace>& out) {
  const Picture* own = o.get<Picture>();
  if (own && !own->sprite && !own->outline && own->color.a > 0.99f) face = own;
  if (const Label* l = o.get<Label>(); l && face) out.push_back({l, face, path});
  for (size_t i = 0; i < o.childCount(); ++i) labelsOnFaces(o.child(i), face, path + "/" + o.child(i).name(), out);
}

TEST_F(Legibility, EveryLabelHasAtLeastThreeToOneWithTheFaceItIsWrittenOn) {
  start();
  std::vector<OnFace> labels;
  labelsOnFaces(runtime.root(), nullptr, "", labels);
  // Coloured labels that once fell short: each must be among those checked.
  const char* const kOnceShort[] = {
      "GameManagerScreen/Colors/swatch-5/Symbol",  // dark symbol on the deep blue swatch
      "SelectLevelPopup/LevelTemplate/txtAds",     // coin yellow under a locked level
  };
  for (const char* wanted : kOnceShort)
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [&](const OnFace& l) { return l.path.find(wanted) != std::string::npos; }))
        << wanted;
  for (const OnFace& l : labels)
    EXPECT_GE(contrast(l.label->color, l.face->color), 3.0) << l.path << " \"" << l.label->plainText() << "\"";
}

}  // namespace
}  // namespace mg
