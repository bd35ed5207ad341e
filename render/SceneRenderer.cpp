#include "render/SceneRenderer.h"

#include <optional>

#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiTree.h"

namespace mg {

namespace {

constexpr float kInvisible = 1.0f / 512;

// The area that scroll areas above the object leave visible, or none when unclipped.
std::optional<PixelRect> clipFor(const SceneObject& o, const Viewport& vp) {
  std::optional<PixelRect> clip;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    if (!p->get<ScrollArea>()) continue;
    const Box* box = p->get<Box>();
    if (!box) continue;
    const PixelRect r = vp.toPixels(box->worldRect());
    clip = clip ? clip->intersect(r) : r;
  }
  return clip;
}

TextStyle styleFor(const Label& label, const Box& box, const Viewport& vp) {
  TextStyle s;
  s.pixelSize = label.fittedSize() * box.worldScale() * vp.scale;
  s.color = label.color.withAlpha(1);
  s.alpha = label.shownAlpha();
  s.align = label.align;
  s.bold = label.bold;
  s.richText = label.richText;
  return s;
}

}  // namespace

SceneRenderer::Stats SceneRenderer::render(SceneObject& root, const Viewport& vp, Painter& painter) const {
  Stats stats;
  painter.begin(vp.canvasArea(), letterbox, canvas);
  const PixelRect screen = vp.canvasArea();
  std::optional<PixelRect> currentClip;
  bool clipSet = false;
  for (const ui::DrawItem& item : ui::drawOrder(root)) {
    if (!item.visual) continue;
    const Box* box = item.object->get<Box>();
    if (!box) continue;
    const float alpha = item.visual->shownAlpha();
    if (alpha < kInvisible) continue;
    const PixelRect r = vp.toPixels(box->worldRect());
    const std::optional<PixelRect> clip = clipFor(*item.object, vp);
    const PixelRect visible = (clip ? clip->intersect(screen) : screen).intersect(r);
    if (visible.empty()) continue;
    if (!clipSet || clip != currentClip) {
      painter.setClip(clip);
      currentClip = clip;
      clipSet = true;
    }
    const float scale = box->worldScale() * vp.scale;
    if (const auto* label = dynamic_cast<const Label*>(item.visual)) {
      if (label->text.empty()) continue;
      painter.drawText(label->text, r, styleFor(*label, *box, vp));
      ++stats.texts;
    } else if (const auto* pic = dynamic_cast<const Picture*>(item.visual)) {
      const bool radial = pic->fill == FillMode::Radial;
      if (radial && pic->fillAmount <= 0) continue;
      if (pic->sprite) {
        PictureStyle ps{pic->color, alpha, radial, pic->fillAmount, pic->preserveAspect};
        if (painter.drawPicture(pic->sprite, r, ps)) {
          ++stats.pictures;
          continue;
        }
      }
      const float radius = pic->cornerRadius * scale;
      if (pic->outline)
        painter.strokeRoundedRect(r, radius, outlineWidth * scale, pic->color, alpha);
      else if (radial && pic->fillAmount < 1)
        painter.fillRoundedRectRadial(r, radius, pic->color, alpha, pic->fillAmount);
      else
        painter.fillRoundedRect(r, radius, pic->color, alpha);
      ++stats.panels;
    }
  }
  painter.setClip(std::nullopt);
  painter.finish();
  return stats;
}

std::vector<SceneRenderer::TextPlacement> SceneRenderer::texts(SceneObject& root, const Viewport& vp) {
  std::vector<TextPlacement> out;
  for (const ui::DrawItem& item : ui::drawOrder(root)) {
    const auto* label = dynamic_cast<const Label*>(item.visual);
    const Box* box = item.object->get<Box>();
    if (!label || !box || label->text.empty() || label->shownAlpha() < kInvisible) continue;
    out.push_back({item.object, vp.toPixels(box->worldRect()), styleFor(*label, *box, vp)});
  }
  return out;
}

}  // namespace mg
