/*
 * Moves one looping widget between the game's canvas and a layer of the page. After a frame,
 * update() either sends a running layer its phase or ends it and tries start(), which draws the
 * widget through Painter and hands the page its key frames. player_ and the renderer's apart are
 * set and cleared together.
 */
#include "web/src/LoopLayer.h"

#include <string>

#include "engine/ClipPlayer.h"
#include "engine/Runtime.h"
#include "web/src/Bridge.h"

namespace mg::web {

void LoopLayer::Painter::begin(const PixelRect&, Color, Color) {
  mgBeginLayer(bounds.x, bounds.y, bounds.w, bounds.h);
}

void LoopLayer::Painter::beginArea(const PixelRect&, const PixelRect&, Color, Color) {
  mgBeginLayer(bounds.x, bounds.y, bounds.w, bounds.h);
}

double LoopLayer::phase() const { return LoopApart::phase(*player_, core_.shown()->time()); }

bool LoopLayer::start(ClipPlayer& player) {
  const auto keys = LoopApart::keysOf(*player.loopPlaying());
  if (!keys) return false;
  peak_ = LoopApart::peakOf(*keys);
  if (peak_.x <= 0 || peak_.y <= 0) return false;
  if (!apart_.widget(player, peak_, shape_)) return false;
  const PixelRect& bounds = shape_.bounds;
  const Vec2& pivot = shape_.pivot;
  // Painter's begin calls read these bounds, not the area they are given, so they are set before
  // draw().
  painter_.bounds = bounds;
  core_.renderer().draw(shape_.commands, core_.viewport(), painter_);
  // Key frames as scales of the drawn (largest) size.
  std::string frames = "[";
  // With peak_.x at 1.25, a key scale of 1 is sent as 0.800000.
  for (const LoopApart::Key& k : *keys) {
    if (frames.size() > 1) frames += ',';
    frames += "[" + std::to_string(k.offset) + "," + std::to_string(k.scale.x / peak_.x) + "," +
              std::to_string(k.scale.y / peak_.y) + "]";
  }
  frames += "]";
  // Set before mgShowLayer, because phase() reads through it.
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
  shape_.commands.clear();
  mgHideLayer();
  core_.renderer().apart = nullptr;
  core_.setLoopsShownApart(false);
  core_.redrawSoon();
}

bool LoopLayer::update() {
  ClipPlayer* p = allowed ? apart_.candidate(player_) : nullptr;
  if (player_ && p == player_ && apart_.widget(*p, peak_, check_) && check_.drawsLike(shape_)) {
    // Still the same picture in the same place: the layer stays, in step with the game.
    mgLayerPhase(phase());
    return false;
  }
  const bool was = on();
  end();
  if (p && start(*p)) return true;
  // When no new layer starts, the canvas still needs a redraw if one was on, since end() gave the
  // widget back to it.
  return was;
}

}  // namespace mg::web
