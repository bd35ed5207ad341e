/*
 * Turns component state into what the player sees and touches: effective alpha, fitted text sizes,
 * pressed-button shading, screen scale, child placement and scroll offsets. Results go straight
 * into other components' public fields, such as a label's fontSize or a box's anchoredPosition, so
 * a later pass starts from what an earlier one left there. Font sizes are therefore reset before
 * they are fitted again, and a pressed button records colours before it changes them. Inactive or
 * destroyed children take no part in layout or shading.
 */
#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TextMeasurer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/SizeGroup.h"
#include "engine/ui/TapDispatcher.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/Visual.h"

namespace mg {

// Multiplies the visual's own alpha by every AlphaGroup from its object up to the root, and by
// disabledAlpha when the nearest button is not interactable. Alpha 1 under a group at 0.5 and a
// disabled button at 0.5 gives 0.25.
float Visual::shownAlpha() const {
  float a = color.a;
  bool buttonSeen = false;
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    if (const auto* g = o->get<AlphaGroup>()) a *= g->alpha;
    if (const auto* b = o->get<PushButton>(); b && !buttonSeen) {
      buttonSeen = true;  // only the nearest button speaks for its contents
      if (!b->interactable) a *= b->disabledAlpha;
    }
  }
  return a;
}

// --- Label --------------------------------------------------------------------------

std::string Label::plainText() const {
  if (!richText) return text;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      const std::string_view tag = std::string_view(text).substr(i + 1, close == std::string::npos ? 0 : close - i - 1);
      // Only these tags are dropped. An unknown tag, or a '<' that is never closed, is kept as
      // ordinary text: "<b>x</b>" gives "x", while "a<c" stays "a<c".
      if (close != std::string::npos && (tag.starts_with("color=") || tag == "/color" || tag == "b" || tag == "/b")) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

float Label::fittedSize() const {
  if (!autoShrink) return fontSize;
  const Box* box = object().get<Box>();
  return box ? fittedSize(box->size()) : fontSize;
}

float Label::fittedSize(Vec2 s) const {
  if (!autoShrink) return fontSize;
  const TextMeasurer& m = runtime().textMeasurer();
  // The cache key holds every input of the fit, the measurer included. A new field that affects
  // the measured size must join this test and the assignment below, or stale sizes come back.
  if (fit_.measurer == &m && fit_.text == text && fit_.richText == richText && fit_.bold == bold &&
      fit_.fontSize == fontSize && fit_.minSize == minSize && fit_.box == s)
    return fit_.size;
  const std::string plain = plainText();
  // The search goes down in whole steps and can overshoot the minimum: from 20.5 with minSize 18
  // it may reach 17.5, which the final max() lifts to 18. A minSize above fontSize skips the loop
  // and leaves fontSize as it is.
  float size = fontSize;
  while (size > minSize && !m.fits(plain, size, s.x, s.y, bold)) size -= 1;
  fit_ = {&m, text, richText, bold, fontSize, minSize, s, std::max(size, std::min(minSize, fontSize))};
  return fit_.size;
}

// --- SizeGroup ----------------------------------------------------------------------

void SizeGroup::arrange() {
  float shared = designedSize;
  for (Label* l : labels) {
    if (!l) continue;
    // fittedSize() only shrinks from fontSize, so without this reset the size shared last time
    // would be the ceiling and the labels could never grow back.
    l->fontSize = designedSize;
    // Empty labels have no say in the shared size but still receive it. Fits of 30, 22 and 26 set
    // all the labels to 22.
    if (!l->text.empty()) shared = std::min(shared, l->fittedSize());
  }
  for (Label* l : labels)
    if (l) l->fontSize = shared;
}

// --- PushButton ---------------------------------------------------------------------

bool PushButton::canBePressed() const {
  if (!interactable || !isActive()) return false;
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (const auto* g = o->get<AlphaGroup>(); g && !g->interactable) return false;
  return true;
}

void PushButton::click() {
  // Copies: a listener may add or remove listeners.
  auto scene = sceneListeners_;
  auto code = codeListeners_;
  // Kept in a local because a listener may destroy this button, after which no member may be read.
  const uint64_t self = id();
  Runtime& rt = runtime();
  for (auto& l : scene) {
    if (l.fn) {
      l.fn();
    } else if (l.target && rt.componentById(l.target->id())) {
      if (const auto* call = l.target->methods().findCall(l.method))
        (*call)(*l.target);
      else
        Log::error("button \"" + object().name() + "\": " + std::string(l.target->className()) + " has no method \"" +
                   l.method + "\"");
    }
    // Once the button is gone, the remaining scene listeners and all the code listeners are
    // dropped.
    if (!rt.componentById(self)) return;
  }
  for (auto& l : code) l();
}

namespace {

// How far a pressed button's face moves towards black.
constexpr float kPressedShade = 0.25f;

// The visuals a button speaks for: on its object and below, down to the next button.
void partsOf(SceneObject& o, std::vector<Visual*>& out, bool top) {
  // `top` lets the walk start on the pressed button itself; without it that button would end the
  // walk at once.
  if (!o.activeSelf() || o.destroyed() || (!top && o.get<PushButton>())) return;
  for (const auto& c : o.components())
    if (ui::kindsOf(*c) & ui::kVisual)
      if (auto* v = static_cast<Visual*>(c.get()); v->enabled()) out.push_back(v);
  for (size_t i = 0; i < o.childCount(); ++i) partsOf(o.child(i), out, false);
}

// Rec. 709 luminance weights; they add up to 1, so a grey returns its own level.
float brightness(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

// shaded_ is both the undo record and the pressed flag: empty means no shade is applied.
void PushButton::showPressed(bool on) {
  if (!on) {
    if (shaded_.empty()) return;
    Runtime& rt = runtime();
    for (const Shaded& s : shaded_) {
      auto* v = dynamic_cast<Visual*>(rt.componentById(s.visual));
      // A colour that changed during the press no longer equals the shade, so it is kept. Alpha is
      // left out of the comparison and taken from the present colour, so a fade that ran meanwhile
      // is not undone.
      if (v && v->color.withAlpha(1) == s.shown) v->color = s.before.withAlpha(v->color.a);
    }
    shaded_.clear();
    return;
  }
  // A second press would record the shaded colours as the originals, and release could not restore
  // them.
  if (!shaded_.empty()) return;
  std::vector<Visual*> parts;
  partsOf(object(), parts, true);
  // The face is the largest picture that shows; it decides which way the shade goes.
  std::vector<Visual*> shaded;
  const Visual* face = nullptr;
  float faceArea = 0;
  for (Visual* v : parts) {
    if (!(ui::kindsOf(*v) & ui::kPicture)) continue;
    shaded.push_back(v);
    const Box* box = v->object().get<Box>();
    const Vec2 size = box ? box->size() : Vec2{0, 0};
    if (v->color.a > 0 && size.x * size.y > faceArea) {
      face = v;
      faceArea = size.x * size.y;
    }
  }
  // Also reached when the pictures present are transparent or have no area; then every part is
  // darkened, texts included.
  if (!face) shaded = parts;  // a text that is its own button
  const bool lighten = face && brightness(face->color) < 0.3f;
  for (Visual* v : shaded) {
    // On a dark face 0.2 becomes 0.31, and the added 0.05 moves even black; otherwise 0.8 becomes
    // 0.6.
    const Color c = v->color;
    // A dark face brightens in its own hue; any other darkens.
    auto shade = [&](float x) { return lighten ? std::min(1.0f, x * 1.3f + 0.05f) : x * (1 - kPressedShade); };
    const Color shown{shade(c.r), shade(c.g), shade(c.b), 1};
    shaded_.push_back({v->id(), c.withAlpha(1), shown});
    v->color = shown.withAlpha(c.a);
  }
}

std::unique_ptr<Component> PushButton::clone() const {
  auto copy = std::make_unique<PushButton>();
  copy->interactable = interactable;
  copy->setEnabled(enabled());
  // Closures may hold parts of the template, so only named calls go along.
  for (const auto& l : sceneListeners_)
    if (l.target) copy->sceneListeners_.push_back(l);
  return copy;
}

// Has to follow clone(), which copies the target pointers unchanged, still aimed at the template's
// parts.
void PushButton::remap(const CloneMap& map) {
  for (auto& l : sceneListeners_) map.fix(l.target);
}

// --- TapDispatcher ------------------------------------------------------------------

void TapDispatcher::onEnable() { runtime().setDispatcher(this, true); }
void TapDispatcher::onDisable() { runtime().setDispatcher(this, false); }
void TapDispatcher::onDestroy() { runtime().setDispatcher(this, false); }

// --- Layer --------------------------------------------------------------------------

float Layer::scaleFor(Vec2 screen) const {
  // Blending the logarithms gives a geometric mix of both ratios. With width doubled, height equal
  // and a match of 0.5, the scale is about 1.41; match 0 follows width alone, 1 height alone. Both
  // sizes must be positive.
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  return std::pow(2.0f, w + (h - w) * matchWidthOrHeight);
}

// --- arrangers -----------------------------------------------------------------------

void GridArranger::arrange() {
  // Counts placed children only, so a skipped child leaves no hole in the grid.
  int k = 0;
  const int cols = std::max(1, columns);
  float left = paddingLeft;
  if (const Box* own = object().get<Box>(); own && centreColumns) {
    // Three columns of 100 with spacing 10 use 320; in a box 400 wide, left grows by 40.
    const float used = cols * cellSize.x + (cols - 1) * spacing.x;
    left += std::floor((own->size().x - used) / 2);
  }
  for (size_t i = 0; i < object().childCount(); ++i) {
    SceneObject& ch = object().child(i);
    if (!ch.activeSelf() || ch.destroyed()) continue;
    Box* b = ch.get<Box>();
    if (!b) continue;
    const int r = k / cols, c = k % cols;
    b->anchorMin = b->anchorMax = {0, 1};
    b->pivot = {0.5f, 0.5f};
    b->sizeDelta = cellSize;
    // Offsets run from the parent's top left corner to the cell's centre, with y negative going
    // down. With three columns, cells of 100, spacing 10 and no padding, the fifth placed child (k
    // = 4) lands at 160, -160.
    b->anchoredPosition = {left + c * (cellSize.x + spacing.x) + cellSize.x / 2,
                           -(paddingTop + r * (cellSize.y + spacing.y) + cellSize.y / 2)};
    ++k;
  }
}

void RowArranger::arrange() {
  std::vector<Box*> boxes;
  for (size_t i = 0; i < object().childCount(); ++i) {
    SceneObject& ch = object().child(i);
    if (!ch.activeSelf() || ch.destroyed()) continue;
    if (Box* b = ch.get<Box>()) boxes.push_back(b);
  }
  float total = 0;
  for (Box* b : boxes) total += b->sizeDelta.x;
  if (!boxes.empty()) total += spacing * static_cast<float>(boxes.size() - 1);
  // Widths 100 and 60 with spacing 20 total 180, so x starts at -90 and the centres fall at -40
  // and 60.
  float x = -total / 2;
  const Box* own = object().get<Box>();
  const float height = own ? own->size().y : 0;
  for (Box* b : boxes) {
    b->anchorMin = b->anchorMax = {0.5f, 0.5f};
    b->pivot = {0.5f, 0.5f};
    // Height is capped by the child's width too, so a child never ends up taller than wide. Widths
    // stay untouched, which keeps the total valid.
    if (controlChildHeight && height > 0) b->sizeDelta.y = std::min(height, b->sizeDelta.x);
    b->anchoredPosition = {x + b->sizeDelta.x / 2, 0};
    x += b->sizeDelta.x + spacing;
  }
}

// --- ScrollArea ---------------------------------------------------------------------

float ScrollArea::overflow() const {
  const Box* own = object().get<Box>();
  if (!content || !own) return 0;
  return std::max(0.0f, content->size().y - own->size().y);
}

float ScrollArea::overflowX() const {
  const Box* own = object().get<Box>();
  if (!content || !own) return 0;
  return std::max(0.0f, content->size().x - own->size().x);
}

// The content is anchored at the top: y = 0 shows its top, y = overflow its bottom.
float ScrollArea::verticalPosition() const {
  const float o = overflow();
  // Content that fits reports 1, its top, which also avoids dividing by zero. With an overflow of
  // 200, y = 50 gives 0.75.
  return o <= 0 || !content ? 1.0f : 1.0f - std::clamp(content->anchoredPosition.y / o, 0.0f, 1.0f);
}

void ScrollArea::setVerticalPosition(float position) {
  if (!content) return;
  content->anchoredPosition.y = (1.0f - std::clamp(position, 0.0f, 1.0f)) * overflow();
}

void ScrollArea::scrollBy(float dy) {
  if (!content) return;
  if (vertical) content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + dy, 0.0f, overflow());
  // Horizontal movement applies only when vertical is off; with both on, the area scrolls
  // vertically. Content moves left to show its right side, so x runs from 0 down to -overflowX().
  if (horizontal && !vertical)
    content->anchoredPosition.x = std::clamp(content->anchoredPosition.x - dy, -overflowX(), 0.0f);
}

float ScrollArea::horizontalPosition() const {
  const float o = overflowX();
  // Here 0 is the left edge and 1 the right, and content that fits reports 0. With an overflow of
  // 300, x = -75 gives 0.25.
  return o <= 0 || !content ? 0.0f : std::clamp(-content->anchoredPosition.x / o, 0.0f, 1.0f);
}

void ScrollArea::setHorizontalPosition(float position) {
  if (content) content->anchoredPosition.x = -std::clamp(position, 0.0f, 1.0f) * overflowX();
}

}  // namespace mg
