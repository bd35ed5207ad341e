/*
 * Builds property animations on top of TweenSet. Each call reads the property's present value,
 * captures it with the goal in a step function and registers that with the target's runtime. A
 * tween started while another still moves the same property therefore sets out from the value
 * reached so far.
 */
#include "engine/Tweens.h"

#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/TweenSet.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/Visual.h"

namespace mg {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}

uint64_t fadeTo(Visual& target, float alpha, double seconds, std::function<void()> done) {
  const float from = target.color.a;
  // The bare pointer is used only in the step function, which TweenSet calls after finding the
  // target by its id.
  Visual* t = &target;
  return target.runtime().tweens().add(
      target, 0, seconds,
      [t, from, alpha, seconds](float p) {
        p = motion::fadeProgress(p, seconds);
        // The goal is assigned outright at the end, as lerp can miss it by rounding. From 1 to 0,
        // a p of 0.25 gives 0.75.
        t->color.a = p >= 1 ? alpha : lerp(from, alpha, p);
      },
      std::move(done));
}

uint64_t fadeTo(AlphaGroup& target, float alpha, double seconds, std::function<void()> done) {
  const float from = target.alpha;
  AlphaGroup* t = &target;
  return target.runtime().tweens().add(
      target, 0, seconds,
      [t, from, alpha, seconds](float p) {
        p = motion::fadeProgress(p, seconds);
        t->alpha = p >= 1 ? alpha : lerp(from, alpha, p);
      },
      std::move(done));
}

uint64_t scaleTo(Box& target, Vec2 scale, double seconds, std::function<void()> done) {
  const Vec2 from = target.scale;
  Box* t = &target;
  return target.runtime().tweens().add(
      target, 0, seconds,
      [t, from, scale](float p) {
        if (motion::reduced()) p = 1;  // rests at its end at once; the tween still ends on time
        t->scale = p >= 1 ? scale : Vec2{lerp(from.x, scale.x, p), lerp(from.y, scale.y, p)};
      },
      std::move(done));
}

uint64_t moveTo(Box& target, Vec2 to, double seconds, std::function<void()> done) {
  const Vec2 from = target.anchoredPosition;
  Box* t = &target;
  return target.runtime().tweens().add(
      target, 0, seconds,
      [t, from, to](float p) {
        // The jump comes with the first step, not with the call, so the old position holds until
        // then.
        if (motion::reduced()) p = 1;
        t->anchoredPosition = p >= 1 ? to : Vec2{lerp(from.x, to.x, p), lerp(from.y, to.y, p)};
      },
      std::move(done));
}

}  // namespace mg
