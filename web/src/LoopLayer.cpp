#include "web/src/LoopLayer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/ClipPlayer.h"
#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TweenSet.h"
#include "engine/ui/Box.h"
#include "engine/ui/Visual.h"
#include "web/src/Bridge.h"

namespace mg::web {
namespace {

bool within(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The clip's scale at `t` seconds into its period, its steps applied in order as the
// tweens apply them; nullopt before any step has begun.
std::optional<Vec2> scaleAt(const Clip& clip, double t) {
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

struct Key {
  double offset;
  Vec2 scale;
};

// The clip as key frames joined by straight lines (each step is linear, so the moments
// where steps begin and end are all it needs), or none when it moves anything but the
// scale or jumps anywhere in its period.
std::optional<std::vector<Key>> keysOf(const Clip& clip) {
  const double length = clip.length();
  if (length <= 0 || clip.steps.empty()) return std::nullopt;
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
      const auto before = scaleAt(clip, t - kHair);
      if (!before || !same(*before, *v)) return std::nullopt;
    }
    keys.push_back({t / length, *v});
  }
  if (!same(keys.front().scale, keys.back().scale)) return std::nullopt;  // a jump at the loop's seam
  return keys;
}

}  // namespace

void LoopLayer::Painter::begin(const PixelRect&, Color, Color) {
  mgBeginLayer(bounds.x, bounds.y, bounds.w, bounds.h);
}

void LoopLayer::Painter::beginArea(const PixelRect&, const PixelRect&, Color, Color) {
  mgBeginLayer(bounds.x, bounds.y, bounds.w, bounds.h);
}

ClipPlayer* LoopLayer::candidate() const {
  Runtime* rt = core_.shown();
  if (!allowed || !rt || core_.paused() || motion::reduced()) return nullptr;
  const TweenSet& tweens = rt->tweens();
  const size_t loops = tweens.count() - tweens.endingCount();
  // Nothing else due now: no tween that ends, no sequence waiting on a frame, no call due.
  if (loops == 0 || rt->nextDueTime(false) <= rt->time() + Runtime::kEpsilon) return nullptr;
  auto fits = [&](ClipPlayer* p) {
    return p && p->enabled() && p->object().activeInHierarchy() && p->loopPlaying() && p->tweenCount() == loops &&
           p->object().get<Box>() && keysOf(*p->loopPlaying());
  };
  if (fits(player_)) return player_;
  std::vector<ClipPlayer*> players;
  rt->root().collect(players);
  for (ClipPlayer* p : players)
    if (fits(p)) return p;
  return nullptr;
}

bool LoopLayer::widgetCommands(ClipPlayer& player, std::vector<DrawCommand>& out, PixelRect& bounds,
                               Vec2& pivot) const {
  Runtime& rt = *core_.shown();
  const Viewport& vp = core_.viewport();
  Box& box = *player.object().get<Box>();
  const Vec2 shown = box.scale;
  box.scale = {1, 1};
  const PixelRect unscaled = vp.toPixels(box.worldRect());
  box.scale = peak_;
  const PixelRect largest = vp.toPixels(box.worldRect());
  // The whole scene at the largest size, so each command has its place and alpha as the
  // game's canvas would draw it.
  const SceneObject* apart = core_.renderer().apart;
  core_.renderer().apart = nullptr;
  core_.renderer().commands(rt.root(), vp, scratch_);
  core_.renderer().apart = apart;
  box.scale = shown;
  // The fixed point of the scaling, on each axis.
  auto fixed = [](float a1, float w1, float ak, float k) {
    return std::abs(k - 1) < 1e-6f ? a1 + w1 / 2 : (ak - k * a1) / (1 - k);
  };
  pivot = {fixed(unscaled.x, unscaled.w, largest.x, peak_.x), fixed(unscaled.y, unscaled.h, largest.y, peak_.y)};
  out.clear();
  std::optional<PixelRect> area;
  for (const DrawCommand& c : scratch_) {
    const PixelRect b = SceneRenderer::pixelBounds(c, vp, core_.measurer());
    const bool mine = c.source && within(&c.source->object(), &player.object());
    if (mine) {
      out.push_back(c);
      area = area ? PixelRect{std::min(area->x, b.x), std::min(area->y, b.y),
                              std::max(area->x + area->w, b.x + b.w) - std::min(area->x, b.x),
                              std::max(area->y + area->h, b.y + b.h) - std::min(area->y, b.y)}
                  : b;
    } else if (area && !b.intersect(*area).empty()) {
      return false;  // drawn over the widget
    }
  }
  if (!area || out.empty()) return false;
  // Whole pixels, with a margin for smoothed edges.
  const float x0 = std::floor(area->x) - 2, y0 = std::floor(area->y) - 2;
  bounds = {x0, y0, std::ceil(area->x + area->w) + 2 - x0, std::ceil(area->y + area->h) + 2 - y0};
  return true;
}

double LoopLayer::phase() const {
  const double length = player_->loopPlaying()->length();
  const double t = std::fmod(core_.shown()->time() - player_->loopStart(), length);
  return t < 0 ? t + length : t;
}

bool LoopLayer::start(ClipPlayer& player) {
  const auto keys = keysOf(*player.loopPlaying());
  if (!keys) return false;
  peak_ = {0, 0};
  for (const Key& k : *keys) peak_ = {std::max(peak_.x, k.scale.x), std::max(peak_.y, k.scale.y)};
  if (peak_.x <= 0 || peak_.y <= 0) return false;
  PixelRect bounds;
  Vec2 pivot;
  if (!widgetCommands(player, drawn_, bounds, pivot)) return false;
  painter_.bounds = bounds;
  core_.renderer().draw(drawn_, core_.viewport(), painter_);
  // Key frames as scales of the drawn (largest) size.
  std::string frames = "[";
  for (const Key& k : *keys) {
    if (frames.size() > 1) frames += ',';
    frames += "[" + std::to_string(k.offset) + "," + std::to_string(k.scale.x / peak_.x) + "," +
              std::to_string(k.scale.y / peak_.y) + "]";
  }
  frames += "]";
  player_ = &player;
  mgShowLayer(bounds.x, bounds.y, bounds.w, bounds.h, pivot.x, pivot.y, player.loopPlaying()->length(), phase(),
              frames.c_str());
  core_.renderer().apart = &player.object();
  core_.setLoopsShownApart(true);
  core_.redrawSoon();
  return true;
}

void LoopLayer::end() {
  if (!player_) return;
  player_ = nullptr;
  drawn_.clear();
  mgHideLayer();
  core_.renderer().apart = nullptr;
  core_.setLoopsShownApart(false);
  core_.redrawSoon();
}

bool LoopLayer::update() {
  ClipPlayer* p = candidate();
  if (player_ && p == player_) {
    // Still the same picture in the same place: the layer stays, in step with the game.
    PixelRect bounds;
    Vec2 pivot;
    bool same = widgetCommands(*p, check_, bounds, pivot);
    same = same && bounds == painter_.bounds && check_.size() == drawn_.size();
    for (size_t i = 0; same && i < drawn_.size(); ++i) same = check_[i].drawsLike(drawn_[i]);
    if (same) {
      mgLayerPhase(phase());
      return false;
    }
  }
  const bool was = on();
  end();
  if (p && start(*p)) return true;
  return was;
}

}  // namespace mg::web
