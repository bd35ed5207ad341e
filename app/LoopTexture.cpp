#include "app/LoopTexture.h"

#include <algorithm>
#include <cmath>

#include "app/SdlPainter.h"
#include "driver/FrontEnd.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"

namespace mg::app {
namespace {

// A failed start is tried again after this much game time, not every frame; a widget too
// large to be worth it after longer (its size rarely changes).
constexpr double kRetrySeconds = 0.25;
constexpr double kRetryLargeSeconds = 2;
// Scaling a widget smoothly and blending it costs SDL's software renderer more per pixel
// than drawing it again from its panels and text runs: the daily bonus's button at 540x960
// (about 21,000 pixels) took about half the processor time apart, at 1080x1920 (about
// 78,000) more than drawn with the scene. Larger widgets stay in the scene.
constexpr int kMostPixels = 40000;

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Drawn over transparent pixels, the widget comes out premultiplied (SDL's blend leaves
// colour times alpha); SDL's software renderer blends straight alpha, so each colour is
// divided back. Fully transparent pixels take a neighbour's colour, so that the linear
// filter, which mixes colours and alphas alike, does not darken the smoothed edges.
void straighten(SDL_Surface* s) {
  const int w = s->w, h = s->h;
  auto* px = static_cast<uint32_t*>(s->pixels);
  const int stride = s->pitch / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& p = px[y * stride + x];
      const uint32_t a = p >> 24;
      if (a == 0 || a == 255) continue;
      auto ch = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
      p = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  std::vector<uint32_t> copy(px, px + static_cast<size_t>(stride) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (copy[static_cast<size_t>(y * stride + x)] >> 24) continue;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        const uint32_t n = copy[static_cast<size_t>(ny[k] * stride + nx[k])];
        if (n >> 24) {
          px[y * stride + x] = n & 0x00FFFFFFu;
          break;
        }
      }
    }
}

}  // namespace

LoopTexture::LoopTexture(FrontEnd& core, SDL_Renderer* renderer, SDL_Surface* frame, const FontLibrary& fonts)
    : core_(core), renderer_(renderer), frame_(frame), fonts_(fonts), apart_(core) {}

LoopTexture::~LoopTexture() { end(false); }

bool LoopTexture::sameViewport() const {
  const Viewport& v = core_.viewport();
  return v.pixelWidth == viewport_.pixelWidth && v.pixelHeight == viewport_.pixelHeight && v.scale == viewport_.scale &&
         v.offsetX == viewport_.offsetX && v.offsetY == viewport_.offsetY;
}

// The frame's pixels in r (inside bounds_) into the copy of the still scene.
void LoopTexture::copyStill(const SDL_Rect& r) {
  auto* at = static_cast<uint8_t*>(still_->pixels) + static_cast<size_t>(r.y - bounds_.y) * static_cast<size_t>(still_->pitch) +
             static_cast<size_t>(r.x - bounds_.x) * 4;
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, at, still_->pitch);
}

void LoopTexture::sceneDrawn(const std::vector<PixelRect>& areas) {
  if (!on() || !sameViewport()) return;
  if (!captured_) {
    // The first frame without the widget: all of its extent shows the still scene.
    copyStill(bounds_);
    captured_ = true;
    stale_ = true;
    return;
  }
  for (const PixelRect& a : areas) {
    const SDL_Rect r{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w), static_cast<int>(a.h)};
    SDL_Rect in;
    if (!SDL_IntersectRect(&r, &bounds_, &in)) continue;
    copyStill(in);
    stale_ = true;
  }
}

bool LoopTexture::start(ClipPlayer& player) {
  Runtime& rt = *core_.shown();
  const auto keys = LoopApart::keysOf(*player.loopPlaying());
  if (!keys) return false;
  peak_ = LoopApart::peakOf(*keys);
  auto refuse = [&](double after = kRetrySeconds) {
    retryAt_ = rt.time() + after;
    retryIn_ = &rt;
    return false;
  };
  if (peak_.x <= 0 || peak_.y <= 0) return refuse();
  // Its size at the largest, from its box as it stands, before any command is built.
  const Box& box = *player.object().get<Box>();
  const PixelRect now = core_.viewport().toPixels(box.worldRect());
  if (box.scale.x > 0 && box.scale.y > 0 &&
      now.w * now.h * (peak_.x / box.scale.x) * (peak_.y / box.scale.y) > kMostPixels)
    return refuse(kRetryLargeSeconds);
  if (!apart_.widget(player, peak_, shape_)) return refuse();
  const PixelRect& b = shape_.bounds;
  bounds_ = {static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h)};
  int tw = 0, th = 0;
  SDL_GetRendererOutputSize(renderer_, &tw, &th);
  const SDL_Rect target{0, 0, tw, th};
  SDL_Rect inside;
  // A widget reaching past the window is left to the scene.
  if (!SDL_IntersectRect(&bounds_, &target, &inside) || !(inside == bounds_)) return refuse();
  if (bounds_.w * bounds_.h > kMostPixels) return refuse(kRetryLargeSeconds);

  // The widget at its largest, drawn by a painter of its own over transparent pixels, at
  // the same whole-pixel places as on the frame (the commands move by whole pixels).
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bounds_.w, bounds_.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return refuse();
  if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
    {
      SdlPainter painter(r, fonts_, false);
      painter.transparentClear = true;
      std::vector<DrawCommand> moved = shape_.commands;
      for (DrawCommand& c : moved) {
        c.rect.x -= b.x, c.rect.y -= b.y;
        if (c.clip) c.clip->x -= b.x, c.clip->y -= b.y;
      }
      core_.renderer().draw(moved, core_.viewport(), painter);
    }
    SDL_DestroyRenderer(r);
  }
  straighten(surface);
  widget_ = surface;
  still_ = SDL_CreateRGBSurfaceWithFormat(0, bounds_.w, bounds_.h, 32, SDL_PIXELFORMAT_ARGB8888);
  scaled_ = SDL_CreateRGBSurfaceWithFormat(0, bounds_.w, bounds_.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!still_ || !scaled_) {
    freeSurfaces();
    return refuse();
  }
  SDL_SetSurfaceBlendMode(still_, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceBlendMode(scaled_, SDL_BLENDMODE_BLEND);
  player_ = &player;
  viewport_ = core_.viewport();
  captured_ = stale_ = false;
  last_.reset();
  core_.renderer().apart = &player.object();
  core_.setLoopsShownApart(true);
  core_.redrawSoon();
  return true;
}

void LoopTexture::end(bool restore) {
  if (!player_) return;
  if (restore && captured_ && last_ && sameViewport()) {
    SDL_Rect src{last_->x - bounds_.x, last_->y - bounds_.y, last_->w, last_->h}, dst = *last_;
    SDL_RenderFlush(renderer_);
    SDL_BlitSurface(still_, &src, frame_, &dst);
    drawn_.push_back({static_cast<float>(last_->x), static_cast<float>(last_->y), static_cast<float>(last_->w),
                      static_cast<float>(last_->h)});
  }
  freeSurfaces();
  player_ = nullptr;
  captured_ = stale_ = false;
  last_.reset();
  core_.renderer().apart = nullptr;
  core_.setLoopsShownApart(false);
  core_.redrawSoon();
}

void LoopTexture::freeSurfaces() {
  for (SDL_Surface** s : {&widget_, &still_, &scaled_}) {
    if (*s) SDL_FreeSurface(*s);
    *s = nullptr;
  }
}

bool LoopTexture::update() {
  // After a refusal not even the candidate is looked for (it walks the scene) for a while.
  if (!on() && core_.shown() == retryIn_ && retryIn_ && retryIn_->time() < retryAt_) return false;
  ClipPlayer* p = allowed ? apart_.candidate(player_) : nullptr;
  if (player_ && p == player_ && sameViewport() && apart_.widget(*p, peak_, check_) && check_.drawsLike(shape_))
    return false;  // the same picture in the same place: the layer stays
  const bool was = on();
  end();
  if (p && start(*p)) return true;
  return was;
}

double LoopTexture::afterWake(double now, double next) {
  if (core_.lastFrameAt() == now && update()) {
    core_.drawIfChanged();
    next = core_.untilDue(now);
  }
  if (!on()) return next;
  draw(now);
  return 0;
}

// The widget's place at that game time: its largest extent scaled about the fixed point,
// each edge at the nearest whole pixel as the scene's painter puts them.
SDL_Rect LoopTexture::placeAt(double gameTime) const {
  const Clip& clip = *player_->loopPlaying();
  const Vec2 s = LoopApart::scaleAt(clip, LoopApart::phase(*player_, gameTime)).value_or(peak_);
  const float kx = s.x / peak_.x, ky = s.y / peak_.y;
  const Vec2 c = shape_.pivot;
  const PixelRect& b = shape_.bounds;
  auto edge = [](float pivot, float at, float k) { return static_cast<int>(std::lround(pivot + (at - pivot) * k)); };
  const int x0 = edge(c.x, b.x, kx), x1 = edge(c.x, b.x + b.w, kx);
  const int y0 = edge(c.y, b.y, ky), y1 = edge(c.y, b.y + b.h, ky);
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

void LoopTexture::draw(double now) {
  if (!on() || !captured_) return;
  // The game's clock at `now`: the front end plays all of the real time at its next frame.
  const double gameTime = core_.shown()->time() + std::max(0.0, now - core_.lastFrameAt());
  const SDL_Rect at = placeAt(gameTime);
  if (!stale_ && last_ && *last_ == at) return;
  SDL_Rect under = last_ ? united(*last_, at) : at;
  SDL_IntersectRect(&under, &bounds_, &under);
  // Straight into the frame: the renderer's scaled copy with linear filtering makes and
  // converts two surfaces of the widget's size at every copy. Its queued drawing goes first.
  SDL_RenderFlush(renderer_);
  SDL_Rect src{under.x - bounds_.x, under.y - bounds_.y, under.w, under.h}, dst = under;
  SDL_BlitSurface(still_, &src, frame_, &dst);
  SDL_Rect size{0, 0, at.w, at.h}, place = at;
  if (at.w == widget_->w && at.h == widget_->h) {
    SDL_BlitSurface(widget_, nullptr, frame_, &place);
  } else if (SDL_SoftStretchLinear(widget_, nullptr, scaled_, &size) == 0) {
    SDL_BlitSurface(scaled_, &size, frame_, &place);
  }
  drawn_.push_back(
      {static_cast<float>(under.x), static_cast<float>(under.y), static_cast<float>(under.w), static_cast<float>(under.h)});
  last_ = at;
  stale_ = false;
}

}  // namespace mg::app
