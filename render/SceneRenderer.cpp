#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiTree.h"
#include "render/TextLayout.h"

namespace mg {

namespace {

constexpr float kInvisible = 1.0f / 512;

// The area that scroll areas above the item leave visible, or none when unclipped:
// nearest first, as each one's rectangle is intersected in turn.
std::optional<PixelRect> clipFor(const ui::DrawItem& item, const ui::DrawList& list, const Viewport& vp) {
  std::optional<PixelRect> clip;
  for (int i = item.view; i >= 0; i = list.views[static_cast<size_t>(i)].outer) {
    const PixelRect r = vp.toPixels(list.views[static_cast<size_t>(i)].rect);
    clip = clip ? clip->intersect(r) : r;
  }
  return clip;
}

TextStyle styleFor(const Label& label, const ui::DrawItem& item, const Viewport& vp) {
  TextStyle s;
  s.pixelSize = label.fittedSize(item.place.size) * item.place.scale * vp.scale;
  s.color = label.color.withAlpha(1);
  s.alpha = item.alpha;
  s.align = label.align;
  s.bold = label.bold;
  s.richText = label.richText;
  return s;
}

// The smallest rectangle of whole pixels around r.
PixelRect outward(const PixelRect& r) {
  const float x0 = std::floor(r.x), y0 = std::floor(r.y);
  return {x0, y0, std::ceil(r.x + r.w) - x0, std::ceil(r.y + r.h) - y0};
}

PixelRect grown(const PixelRect& r, float dx, float dy) { return {r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy}; }

PixelRect united(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Whether the command paints every pixel of the area opaquely, so that nothing drawn
// before it shows there: a solid panel at full alpha whose inside, less its corners and
// a pixel for rounding and smoothed edges, holds the area. A panel at full alpha writes
// its colour over whatever lay there, so skipping what lies under it leaves the same
// bytes.
bool covers(const DrawCommand& c, const PixelRect& area) {
  if (c.isText || !c.pictureFile.empty() || c.outlineWidth > 0 || (c.radial && c.fillAmount < 1) || c.alpha < 1)
    return false;
  if (c.clip && !contains(*c.clip, area)) return false;
  const PixelRect& r = c.rect;
  const float rad = std::max(0.0f, c.radius) + 1;
  return contains({r.x + rad, r.y + 1, r.w - 2 * rad, r.h - 2}, area) ||
         contains({r.x + 1, r.y + rad, r.w - 2, r.h - 2 * rad}, area);
}

bool within(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

PixelRect target(const Viewport& vp) {
  return {0, 0, static_cast<float>(vp.pixelWidth), static_cast<float>(vp.pixelHeight)};
}

}  // namespace

bool DrawCommand::drawsLike(const DrawCommand& o) const {
  return isText == o.isText && rect == o.rect && clip == o.clip && pictureFile == o.pictureFile &&
         picture == o.picture && color == o.color && alpha == o.alpha && radius == o.radius &&
         outlineWidth == o.outlineWidth && radial == o.radial && fillAmount == o.fillAmount && text == o.text &&
         textStyle == o.textStyle;
}

std::vector<DrawCommand> SceneRenderer::commands(SceneObject& root, const Viewport& vp) const {
  std::vector<DrawCommand> out;
  commands(root, vp, out);
  return out;
}

void SceneRenderer::commands(SceneObject& root, const Viewport& vp, std::vector<DrawCommand>& out) const {
  const PixelRect screen = vp.canvasArea();
  ui::drawList(root, walked_);
  const ui::DrawList& list = walked_;
  size_t n = 0;
  // Each field is set, so a reused command keeps nothing of the one it held before.
  for (const ui::DrawItem& item : list.items) {
    if (!item.visual || !item.box) continue;
    if (apart && within(item.object, apart)) continue;
    const float alpha = item.alpha;
    if (alpha < kInvisible) continue;
    const uint32_t kinds = ui::kindsOf(*item.visual);
    if (!(kinds & (ui::kLabel | ui::kPicture))) continue;
    const PixelRect rect = vp.toPixels(item.place.rect());
    const std::optional<PixelRect> clip = clipFor(item, list, vp);
    const PixelRect visible = (clip ? clip->intersect(screen) : screen).intersect(rect);
    if (visible.empty()) continue;
    const Label* label = (kinds & ui::kLabel) ? static_cast<const Label*>(item.visual) : nullptr;
    const Picture* pic = label ? nullptr : static_cast<const Picture*>(item.visual);
    if (label && label->text.empty()) continue;
    if (pic && pic->fill == FillMode::Radial && pic->fillAmount <= 0) continue;
    if (n == out.size()) out.emplace_back();
    DrawCommand& c = out[n++];
    c.source = item.visual;
    c.rect = rect;
    c.clip = clip;
    const float scale = item.place.scale * vp.scale;
    if (label) {
      c.isText = true;
      c.text.assign(label->text);
      c.textStyle = styleFor(*label, item, vp);
      c.pictureFile.clear();
      c.picture = PictureStyle{};
      c.color = Color{};
      c.alpha = 1;
      c.radius = 0;
      c.outlineWidth = 0;
      c.radial = false;
      c.fillAmount = 1;
    } else {
      c.isText = false;
      c.text.clear();
      c.textStyle = TextStyle{};
      c.radial = pic->fill == FillMode::Radial;
      c.fillAmount = pic->fillAmount;
      if (pic->sprite) {
        c.pictureFile.assign(pic->sprite.file.native());
        c.picture = PictureStyle{pic->color, alpha, c.radial, pic->fillAmount, pic->preserveAspect};
      } else {
        c.pictureFile.clear();
        c.picture = PictureStyle{};
      }
      c.color = pic->color;
      c.alpha = alpha;
      c.radius = pic->cornerRadius * scale;
      c.outlineWidth = pic->outline ? outlineWidth * scale : 0;
    }
  }
  out.resize(n);
}

void SceneRenderer::drawOne(const DrawCommand& c, Painter& painter, Stats& stats) const {
  if (c.isText) {
    painter.drawText(c.text, c.rect, c.textStyle);
    ++stats.texts;
    return;
  }
  if (!c.pictureFile.empty()) {
    PictureRef ref;
    ref.path = c.pictureFile;
    ref.file = c.pictureFile;
    if (painter.drawPicture(ref, c.rect, c.picture)) {
      ++stats.pictures;
      return;
    }
  }
  if (c.outlineWidth > 0)
    painter.strokeRoundedRect(c.rect, c.radius, c.outlineWidth, c.color, c.alpha);
  else if (c.radial && c.fillAmount < 1)
    painter.fillRoundedRectRadial(c.rect, c.radius, c.color, c.alpha, c.fillAmount);
  else
    painter.fillRoundedRect(c.rect, c.radius, c.color, c.alpha);
  ++stats.panels;
}

SceneRenderer::Stats SceneRenderer::draw(const std::vector<DrawCommand>& commands, const Viewport& vp,
                                         Painter& painter) const {
  Stats stats;
  painter.begin(vp.canvasArea(), letterbox, canvas);
  std::optional<PixelRect> currentClip;
  bool clipSet = false;
  for (const DrawCommand& c : commands) {
    if (!clipSet || c.clip != currentClip) {
      painter.setClip(c.clip);
      currentClip = c.clip;
      clipSet = true;
    }
    drawOne(c, painter, stats);
  }
  painter.setClip(std::nullopt);
  painter.finish();
  return stats;
}

SceneRenderer::Stats SceneRenderer::drawAreas(const std::vector<DrawCommand>& commands,
                                              const std::vector<PixelRect>& bounds, const Viewport& vp,
                                              Painter& painter, std::span<const PixelRect> areas) const {
  Stats stats;
  for (const PixelRect& area : areas) {
    // Start at the last panel that hides the whole area: what lies under it (often a
    // backdrop and the screen behind a popup) would only be blended and painted over.
    size_t first = commands.size();
    while (first > 0 && !covers(commands[first - 1], area)) --first;
    const bool covered = first > 0;
    if (covered) --first;
    // Such a panel writes every pixel of the area, so clearing it first would change none.
    if (covered)
      painter.beginCoveredArea(area, vp.canvasArea(), letterbox, canvas);
    else
      painter.beginArea(area, vp.canvasArea(), letterbox, canvas);
    std::optional<PixelRect> currentClip = area;
    for (size_t i = first; i < commands.size(); ++i) {
      if (bounds[i].intersect(area).empty()) continue;
      const DrawCommand& c = commands[i];
      const PixelRect clip = c.clip ? c.clip->intersect(area) : area;
      if (clip.empty()) continue;
      if (clip != currentClip) {
        painter.setClip(clip);
        currentClip = clip;
      }
      drawOne(c, painter, stats);
    }
  }
  painter.setClip(std::nullopt);
  painter.finish();
  return stats;
}

PixelRect SceneRenderer::pixelBounds(const DrawCommand& c, const Viewport& vp, const TextMeasurer& measurer) {
  if (!c.isText) return pixelBounds(c, vp, TextLayout{});
  return pixelBounds(c, vp, TextLayout::make(c.text, c.textStyle, c.rect.w, c.rect.h, measurer));
}

PixelRect SceneRenderer::pixelBounds(const DrawCommand& c, const Viewport& vp, const TextLayout& layout) {
  // Smoothed edges reach a pixel past the rectangle; whole-pixel painters round to the
  // nearest pixel.
  PixelRect r = grown(c.rect, 2, 2);
  if (c.isText) {
    const TextStyle& s = c.textStyle;
    for (const auto& line : layout.lines) {
      // Rasterised glyphs may be taller than a line and reach past the measured width.
      const PixelRect ink{c.rect.x + line.left, c.rect.y + line.top, line.width, layout.lineHeight};
      r = united(r, grown(ink, s.pixelSize * 0.5f + line.width * 0.05f + 2, s.pixelSize * 0.5f + 2));
    }
  }
  r = outward(r).intersect(target(vp));
  if (c.clip) r = r.intersect(outward(*c.clip));
  return r;
}

SceneRenderer::Stats SceneRenderer::render(SceneObject& root, const Viewport& vp, Painter& painter) const {
  return draw(commands(root, vp), vp, painter);
}

std::vector<SceneRenderer::TextPlacement> SceneRenderer::texts(SceneObject& root, const Viewport& vp) {
  std::vector<TextPlacement> out;
  for (const ui::DrawItem& item : ui::drawOrder(root)) {
    const auto* label = dynamic_cast<const Label*>(item.visual);
    if (!label || !item.box || label->text.empty() || item.alpha < kInvisible) continue;
    out.push_back({item.object, vp.toPixels(item.place.rect()), styleFor(*label, item, vp)});
  }
  return out;
}

}  // namespace mg
