#include "engine/ClipPlayer.h"

#include <algorithm>
#include <memory>

#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TweenSet.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/Visual.h"

namespace mg {

double Clip::length() const {
  double end = 0;
  // Steps may overlap, so the latest end counts: delay 0.5 + duration 1 beats delay 0 + duration
  // 1.2, giving 1.5.
  for (const auto& s : steps) end = std::max(end, s.delay + s.duration);
  return end;
}

void ClipPlayer::trigger(const std::string& name) { start(name); }
void ClipPlayer::play(const std::string& state) { start(state); }

void ClipPlayer::stop() {
  for (uint64_t t : running_) runtime().tweens().cancel(t);
  running_.clear();
  loop_ = nullptr;
  ++generation_;
}

void ClipPlayer::start(const std::string& name) {
  last_ = name;
  if (!enabled() || !object().activeInHierarchy()) return;
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  stop();
  const Clip& clip = it->second;
  Box* box = object().get<Box>();
  AlphaGroup* group = object().get<AlphaGroup>();
  Visual* visual = object().get<Visual>();
  auto& tweens = runtime().tweens();
  const bool calm = motion::reduced();
  // A loop's steps, each at its end in order: where the loop rests.
  auto rest = std::make_shared<std::vector<TweenSet::Apply>>();
  for (const ClipStep& s : clip.steps) {
    // Calm motion: a movement rests at its end at once, a fade shows quickly; the step
    // still ends when it would. A loop (a pulse) rests where it ends and runs no more.
    const bool moves = s.property != ClipStep::Property::Alpha;
    auto lerp = [s, calm, moves](float p) {
      if (calm) p = moves ? 1.0f : motion::fadeProgress(p, s.duration);
      return Vec2{s.from.x + (s.to.x - s.from.x) * p, s.from.y + (s.to.y - s.from.y) * p};
    };
    TweenSet::Apply apply;
    if (s.property == ClipStep::Property::Scale && box)
      apply = [box, lerp](float p) { box->scale = lerp(p); };
    else if (s.property == ClipStep::Property::Position && box)
      apply = [box, lerp](float p) { box->anchoredPosition = lerp(p); };
    else if (s.property == ClipStep::Property::Alpha && group)
      apply = [group, lerp](float p) { group->alpha = lerp(p).x; };
    else if (s.property == ClipStep::Property::Alpha && visual)
      apply = [visual, lerp](float p) { visual->color.a = lerp(p).x; };
    if (!apply) continue;
    if (calm && clip.loop) {
      apply(1);
      continue;
    }
    if (clip.loop && clip.length() > 0) {
      rest->push_back(apply);
      // Calm motion chosen while the loop runs: it rests at its end and stops.
      auto step = [this, apply = std::move(apply), rest](float p) {
        if (!motion::reduced()) return apply(p);
        for (const auto& a : *rest) a(1);
        stop();
      };
      running_.push_back(tweens.addLooping(*this, s.delay, s.duration, clip.length(), std::move(step)));
      continue;
    }
    running_.push_back(tweens.add(*this, s.delay, s.duration, std::move(apply)));
  }
  if (clip.loop && !running_.empty()) {
    loop_ = &clip;
    loopStart_ = runtime().time();
  }
}

std::unique_ptr<Component> ClipPlayer::clone() const {
  auto copy = std::make_unique<ClipPlayer>();
  copy->clips_ = clips_;
  copy->setEnabled(enabled());
  return copy;
}

}  // namespace mg
