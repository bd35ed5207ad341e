// Signs drawn on a button stay visible: the commonest colour of the sign's picture has at
// least 3:1 contrast with the nearest flat face beneath it (the level the web's
// accessibility guidelines ask of graphics that carry meaning).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <map>

#include "app/ImageLoader.h"
#include "engine/ui/Picture.h"
#include "scene/Theme.h"
#include "tests/app/AppFixture.h"

namespace mg::app {
namespace {

double contrast(const Color& a, const Color& b) {
  const double la = theme::luminance(a), lb = theme::luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of the picture's opaque pixels have.
Color commonestColour(const std::filesystem::path& file) {
  SDL_Surface* s = loadRgbaImage(file);
  EXPECT_NE(s, nullptr) << file;
  if (!s) return {};
  std::map<uint32_t, int> counts;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) +
                      static_cast<size_t>(x) * 4;
      if (p[3] > 200) ++counts[(uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]];
    }
  SDL_FreeSurface(s);
  uint32_t best = 0;
  int most = 0;
  for (const auto& [rgb, n] : counts)
    if (n > most) most = n, best = rgb;
  return Color::rgb(best);
}

using SignContrast = AppFixture;

TEST_F(SignContrast, TheLevelPickersDoneSignStandsOutFromWhatIsBeneathIt) {
  start();
  SceneObject* entry = session->windows().selectLevelPopup->find("LevelTemplate");
  ASSERT_NE(entry, nullptr);
  SceneObject* sign = entry->find("imgSign");
  ASSERT_NE(sign, nullptr);
  // The tick itself: the sign or, on a badge, the picture inside it.
  const Picture* tick = sign->get<Picture>();
  for (size_t i = 0; tick && !tick->sprite && i < sign->childCount(); ++i) tick = sign->child(i).get<Picture>();
  ASSERT_TRUE(tick && tick->sprite);
  const Color colour = commonestColour(tick->sprite.file);
  // The nearest flat face beneath the tick: its own badge, else the entry's face.
  const Picture* face = nullptr;
  for (const SceneObject* o = &tick->object(); o && !face; o = o->parent()) {
    const Picture* p = o->get<Picture>();
    if (p && p != tick && !p->sprite && !p->outline && p->color.a > 0.99f) face = p;
  }
  ASSERT_NE(face, nullptr);
  EXPECT_GE(contrast(colour, face->color), 3.0) << "on " << face->object().name();
}

}  // namespace
}  // namespace mg::app
