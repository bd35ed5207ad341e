/*
 * Finds the pixels that differ from the last frame and has just those drawn again. frame()
 * collects the commands, pairs them with the last frame's through matchLast(), gets their bounds,
 * and turns the differences into rectangles with changedAreas() and merge(). It then draws those
 * areas, or the whole target when they cover too much or the old pixels can't be kept. Last of all
 * it swaps commands and bounds into last_ and lastBounds_, which must stay parallel by index for
 * the next comparison.
 */
#include "render/AreaRedraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "render/TextLayout.h"

namespace mg {

namespace {

float areaOf(const PixelRect& r) { return r.empty() ? 0 : r.w * r.h; }

PixelRect united(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The comparisons include equality, so rectangles that share just an edge (x 0 to 10 and 10 to 20)
// also count.
bool touching(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool sameViewport(const Viewport& a, const Viewport& b) {
  return a.canvas == b.canvas && a.scale == b.scale && a.offsetX == b.offsetX && a.offsetY == b.offsetY &&
         a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight;
}

constexpr Color kOutline{1, 0, 1, 1};
constexpr float kOutlineWidth = 3;

}  // namespace

std::vector<PixelRect> AreaRedraw::merge(std::vector<PixelRect> areas, size_t maxAreas) {
  std::erase_if(areas, [](const PixelRect& r) { return r.empty(); });
  // Join every overlapping or touching pair until none is left; a union can reach new
  // neighbours, so go round again after each join.
  for (bool joined = true; joined;) {
    joined = false;
    // The erase shifts later indices, so both loops end after a join and the scan starts afresh.
    for (size_t i = 0; i < areas.size() && !joined; ++i)
      for (size_t j = i + 1; j < areas.size(); ++j)
        if (touching(areas[i], areas[j])) {
          areas[i] = united(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<long>(j));
          joined = true;
          break;
        }
  }
  // One area stays even for a limit of 0, so the pair 0, 1 exists whenever the body runs.
  while (areas.size() > std::max<size_t>(1, maxAreas)) {
    size_t bi = 0, bj = 1;
    float best = INFINITY;
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        // Pixels the union adds beyond the pair: 10x10 squares at x 0 and x 20 give 300 - 100 -
        // 100 = 100.
        const float extra = areaOf(united(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
        if (extra < best) best = extra, bi = i, bj = j;
      }
    areas[bi] = united(areas[bi], areas[bj]);
    areas.erase(areas.begin() + static_cast<long>(bj));
    // The union may now overlap others.
    areas = merge(std::move(areas), areas.size());
  }
  return areas;
}

// Pairs commands by their source pointer, trying the same index first; the sorted table is built
// only at the first miss. Index 0 in the search key finds the lowest index of a source that occurs
// more than once.
void AreaRedraw::matchLast(const std::vector<DrawCommand>& now) {
  match_.assign(now.size(), kNone);
  bool sorted = false;
  for (size_t i = 0; i < now.size(); ++i) {
    if (i < last_.size() && last_[i].source == now[i].source) {
      match_[i] = i;
      continue;
    }
    if (!sorted) {
      lastBySource_.clear();
      for (size_t j = 0; j < last_.size(); ++j) lastBySource_.emplace_back(last_[j].source, j);
      std::sort(lastBySource_.begin(), lastBySource_.end());
      sorted = true;
    }
    auto it = std::lower_bound(lastBySource_.begin(), lastBySource_.end(), std::make_pair(now[i].source, size_t{0}));
    if (it != lastBySource_.end() && it->first == now[i].source) match_[i] = it->second;
  }
}

std::vector<PixelRect> AreaRedraw::changedAreas(const std::vector<DrawCommand>& now,
                                                const std::vector<PixelRect>& bounds) const {
  // Old outlines and requested areas need redrawing even when no command differs.
  std::vector<PixelRect> out = lastOutlines_;
  out.insert(out.end(), pending_.begin(), pending_.end());
  std::vector<bool> kept(last_.size(), false);
  // Commands kept in place keep their relative order; one met out of order has changed
  // places with another it may overlap, so its area is drawn again in the new order.
  size_t lastIndex = 0;
  bool any = false;
  for (size_t i = 0; i < now.size(); ++i) {
    const size_t j = match_[i];
    // A last command can be claimed once; a second match to it is treated as new.
    if (j == kNone || kept[j]) {
      out.push_back(bounds[i]);  // appeared
      continue;
    }
    kept[j] = true;
    // With A B C before and C A B now, C sets lastIndex to 2, then A (0) and B (1) fall behind it
    // and are redrawn. `any` lets a first match at index 0 pass.
    const bool inOrder = !any || j > lastIndex;
    if (inOrder) {
      lastIndex = j;
      any = true;
    }
    if (!inOrder || !now[i].drawsLike(last_[j])) {
      out.push_back(lastBounds_[j]);
      out.push_back(bounds[i]);
    }
  }
  for (size_t j = 0; j < last_.size(); ++j)
    if (!kept[j]) out.push_back(lastBounds_[j]);  // disappeared
  return out;
}

void AreaRedraw::redrawWhere(const std::function<bool(const DrawCommand&)>& match) {
  for (size_t i = 0; i < last_.size(); ++i)
    if (match(last_[i])) pending_.push_back(lastBounds_[i]);
}

const std::vector<PixelRect>& AreaRedraw::frame(const SceneRenderer& renderer, SceneObject& root, const Viewport& vp,
                                                Painter& painter) {
  renderer.commands(root, vp, now_);
  const std::vector<DrawCommand>& now = now_;
  matchLast(now);
  // Bounds cost a text layout: reuse last frame's for the commands that draw alike.
  bounds_.resize(now.size());
  // Bounds are target pixels clipped to the target, so they carry over only under an equal
  // viewport.
  const bool sameView = sameViewport(vp, lastViewport_);
  for (size_t i = 0; i < now.size(); ++i) {
    const size_t j = match_[i];
    if (sameView && j != kNone && now[i].drawsLike(last_[j])) {
      bounds_[i] = lastBounds_[j];
      continue;
    }
    const DrawCommand& c = now[i];
    // The painter's own lines, which it then draws without measuring them again.
    const TextLayout* lines = c.isText ? painter.layoutText(c.text, c.textStyle, c.rect.w, c.rect.h) : nullptr;
    // The painter's layout is valid only until its next layoutText call, so it is used at once.
    bounds_[i] = lines ? SceneRenderer::pixelBounds(c, vp, *lines) : SceneRenderer::pixelBounds(c, vp, measurer_);
  }
  const std::vector<PixelRect>& bounds = bounds_;
  const PixelRect whole{0, 0, static_cast<float>(vp.pixelWidth), static_cast<float>(vp.pixelHeight)};
  bool full = full_ || !areasOnly || !sameViewport(vp, lastViewport_);
  drawn_.clear();
  if (!full) {
    drawn_ = merge(changedAreas(now, bounds), kMaxAreas);
    float total = 0;
    for (auto& a : drawn_) {
      // Clipped before summing, so parts outside the target don't count towards the full redraw
      // share.
      a = a.intersect(whole);
      total += areaOf(a);
    }
    std::erase_if(drawn_, [](const PixelRect& r) { return r.empty(); });
    if (total > kFullShare * areaOf(whole)) full = true;
  }
  if (full) {
    renderer.draw(now, vp, painter);
    drawn_.assign(1, whole);
  } else if (!drawn_.empty()) {
    renderer.drawAreas(now, bounds, vp, painter, drawn_);
  }
  lastOutlines_.clear();
  if (showRedraw && !drawn_.empty()) {
    for (const PixelRect& a : drawn_) {
      // The clip keeps the ring inside the area, so redrawing that area next frame wipes it
      // entirely.
      painter.setClip(a);
      painter.strokeRoundedRect(a, 0, kOutlineWidth, kOutline, 1);
    }
    painter.setClip(std::nullopt);
    painter.finish();
    lastOutlines_ = drawn_;
  }
  lastFull_ = full;
  full_ = false;
  pending_.clear();
  // Must follow all comparisons with the last frame. `now` and `bounds` refer to these members, so
  // after the swaps they name the older frame's data.
  std::swap(last_, now_);
  std::swap(lastBounds_, bounds_);
  lastViewport_ = vp;
  return drawn_;
}

}  // namespace mg
