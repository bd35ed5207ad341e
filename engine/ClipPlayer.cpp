#include "engine/ClipPlayer.h"

#include <algorithm>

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
  for (const auto& s : steps) end = std::max(end, s.delay + s.duration);
  return end;
}

void ClipPlayer::trigger(const std::string& name) { start(name); }
void ClipPlayer::play(const std::string& state) { start(state); }

void ClipPlayer::stop() {
  for (uint64_t t : running_) runtime().tweens().cancel(t);
  running_.clear();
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
  const uint64_t generation = generation_;
  const bool calm = motion::reduced();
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
    running_.push_back(tweens.add(*this, s.delay, s.duration, std::move(apply)));
  }
  if (clip.loop && clip.length() > 0 && !calm) {
    running_.push_back(tweens.add(*this, 0, clip.length(), {}, [this, name, generation] {
      if (generation == generation_) start(name);
    }));
    for (uint64_t t : running_) tweens.setLooping(t);
  }
}

std::unique_ptr<Component> ClipPlayer::clone() const {
  auto copy = std::make_unique<ClipPlayer>();
  copy->clips_ = clips_;
  copy->setEnabled(enabled());
  return copy;
}

}  // namespace mg
