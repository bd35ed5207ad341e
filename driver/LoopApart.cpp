/*
 * Finds a looping scale animation that is the only thing moving on screen and describes it so it
 * can be played outside the scene. candidate() picks the player, keysOf() turns its clip into
 * keyframes, peakOf() takes the largest scale from them, and widget() captures the draw commands
 * at that scale. phase() then tells how far into the loop a given time is.
 */
#include "driver/LoopApart.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "driver/FrontEnd.h"
#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TweenSet.h"
#include "engine/ui/Box.h"
#include "engine/ui/Visual.h"

namespace mg {
namespace {

bool within(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

// Steps are read in list order and the last one already begun wins, holding its end value once
// over. A step from 1 to 1.2 with delay 0.5 and duration 1 gives 1.1 at t = 1. Before any step has
// begun there is no value.
std::optional<Vec2> LoopApart::scaleAt(const Clip& clip, double t) {
  std::optional<Vec2> v;
  for (const ClipStep& s : clip.steps) {
    const double into = t - s.delay;
    if (into < 0) continue;
    const double p = s.duration <= 0 ? 1.0 : std::min(1.0, into / s.duration);
    v = Vec2{static_cast<float>(s.from.x + (s.to.x - s.from.x) * p),
             static_cast<float>(s.from.y + (s.to.y - s.from.y) * p)};
  }
  return v;
}

std::optional<std::vector<LoopApart::Key>> LoopApart::keysOf(const Clip& clip) {
  const double length = clip.length();
  if (length <= 0 || clip.steps.empty()) return std::nullopt;
  // Scale changes linearly within a step, so keys at the loop's ends and each step's start and end
  // are enough; the set sorts them and merges equal times.
  std::set<double> at{0, length};
  for (const ClipStep& s : clip.steps) {
    if (s.property != ClipStep::Property::Scale) return std::nullopt;
    at.insert(s.delay);
    at.insert(s.delay + s.duration);
  }
  constexpr double kHair = 1e-7;
  auto same = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };
  std::vector<Key> keys;
  for (double t : at) {
    const auto v = scaleAt(clip, t);
    if (!v) return std::nullopt;
    if (t > 0) {
      // Compares the value just before the key with the value at it: a sudden jump cannot be told
      // by one key per time, so such a clip is refused.
      const auto before = scaleAt(clip, t - kHair);
      if (!before || !same(*before, *v)) return std::nullopt;
    }
    keys.push_back({t / length, *v});
  }
  if (!same(keys.front().scale, keys.back().scale)) return std::nullopt;  // a jump at the loop's seam
  return keys;
}

// Each axis is taken separately, so keys (1.2, 0.9) and (1, 1.1) give (1.2, 1.1), a size no single
// key has.
Vec2 LoopApart::peakOf(const std::vector<Key>& keys) {
  Vec2 peak{0, 0};
  for (const Key& k : keys) peak = {std::max(peak.x, k.scale.x), std::max(peak.y, k.scale.y)};
  return peak;
}

// Needs a loop playing with a length above 0, which candidate() has checked. With length 2 and
// start 2, time 7.5 gives 1.5; time 1 gives -1 from fmod, which wraps to 1.
double LoopApart::phase(const ClipPlayer& player, double time) {
  const double length = player.loopPlaying()->length();
  const double t = std::fmod(time - player.loopStart(), length);
  return t < 0 ? t + length : t;
}

ClipPlayer* LoopApart::candidate(ClipPlayer* current) const {
  Runtime* rt = core_.shown();
  if (!rt || core_.paused() || motion::reduced()) return nullptr;
  const TweenSet& tweens = rt->tweens();
  const size_t loops = tweens.count() - tweens.endingCount();
  // Nothing else due now: no tween that ends, no sequence waiting on a frame, no call due.
  if (loops == 0 || rt->nextDueTime(false) <= rt->time() + Runtime::kEpsilon) return nullptr;
  // The player must own as many tweens as there are loops in all, so no other loop is running
  // beside it.
  auto fits = [&](ClipPlayer* p) {
    return p && p->enabled() && p->object().activeInHierarchy() && p->loopPlaying() && p->tweenCount() == loops &&
           p->object().get<Box>() && keysOf(*p->loopPlaying());
  };
  // The current player is kept while it still fits, which also saves collecting from the whole
  // tree.
  if (fits(current)) return current;
  std::vector<ClipPlayer*> players;
  rt->root().collect(players);
  for (ClipPlayer* p : players)
    if (fits(p)) return p;
  return nullptr;
}

bool LoopApart::widget(ClipPlayer& player, Vec2 peak, Shape& out) const {
  Runtime& rt = *core_.shown();
  const Viewport& vp = core_.viewport();
  Box& box = *player.object().get<Box>();
  // The box is resized only for measuring; its scale and the renderer's apart object are both put
  // back before any return.
  const Vec2 shown = box.scale;
  box.scale = {1, 1};
  const PixelRect unscaled = vp.toPixels(box.worldRect());
  box.scale = peak;
  const PixelRect largest = vp.toPixels(box.worldRect());
  // The whole scene at the largest size, so each command has its place and alpha as the
  // scene would draw it.
  SceneRenderer& renderer = core_.renderer();
  const SceneObject* apart = renderer.apart;
  renderer.apart = nullptr;
  renderer.commands(rt.root(), vp, scratch_);
  renderer.apart = apart;
  box.scale = shown;
  // The fixed point of the scaling, on each axis.
  auto fixed = [](float a1, float w1, float ak, float k) {
    // An edge at a1 moves to ak = c + k * (a1 - c), solved here for c. With a1 = 100, k = 1.2 and
    // ak = 95, c is 125. At k = 1 nothing moves and the division would be by zero, so the middle
    // serves.
    return std::abs(k - 1) < 1e-6f ? a1 + w1 / 2 : (ak - k * a1) / (1 - k);
  };
  out.pivot = {fixed(unscaled.x, unscaled.w, largest.x, peak.x), fixed(unscaled.y, unscaled.h, largest.y, peak.y)};
  out.commands.clear();
  std::optional<PixelRect> area;
  for (const DrawCommand& c : scratch_) {
    const PixelRect b = SceneRenderer::pixelBounds(c, vp, core_.measurer());
    const bool mine = c.source && within(&c.source->object(), &player.object());
    if (mine) {
      out.commands.push_back(c);
      area = area ? PixelRect{std::min(area->x, b.x), std::min(area->y, b.y),
                              std::max(area->x + area->w, b.x + b.w) - std::min(area->x, b.x),
                              std::max(area->y + area->h, b.y + b.h) - std::min(area->y, b.y)}
                  : b;
    } else if (area && !b.intersect(*area).empty()) {
      return false;  // drawn over the widget
    }
  }
  // On false, the shape may be partly filled and must not be used.
  if (!area || out.commands.empty()) return false;
  // Whole pixels, with a margin for smoothed edges.
  const float x0 = std::floor(area->x) - 2, y0 = std::floor(area->y) - 2;
  out.bounds = {x0, y0, std::ceil(area->x + area->w) + 2 - x0, std::ceil(area->y + area->h) + 2 - y0};
  return true;
}

bool LoopApart::Shape::drawsLike(const Shape& o) const {
  // Commands are compared pair by pair, so the same ones in another order count as different.
  if (!(bounds == o.bounds) || commands.size() != o.commands.size()) return false;
  for (size_t i = 0; i < commands.size(); ++i)
    if (!commands[i].drawsLike(o.commands[i])) return false;
  return true;
}

}  // namespace mg
