#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace mg {

class Component;
class Runtime;

// Tweens belong to their target widget: they run whether or not it is switched on and
// are dropped, without their completion callback, when it is destroyed. Tweens on the
// same property do not cancel each other; each applies its value in creation order.
class TweenSet {
 public:
  using Apply = std::function<void(float progress)>;  // linear progress, 0 to 1
  using Done = std::function<void()>;

  explicit TweenSet(Runtime& runtime) : runtime_(runtime) {}

  uint64_t add(const Component& target, double delay, double duration, Apply apply, Done done = {});
  void cancel(uint64_t tween);                 // no completion callback
  void cancelFor(const Component& target);     // no completion callbacks
  bool isRunning(uint64_t tween) const;
  // One step of a looping clip (a pulse that draws the eye): from `delay` to `delay +
  // duration` of every `period` from now on, at rest at its end for the rest of each
  // period. Its value is a function of the time since it was added alone, however the
  // frames fall, so a front end can show it by itself and stay in step. It never ends by
  // itself, so waiting for the scene to come to rest does not wait for it.
  uint64_t addLooping(const Component& target, double delay, double duration, double period, Apply apply);
  size_t count() const;
  // The running tweens that end by themselves.
  size_t endingCount() const;
  void advance();

 private:
  struct Tween {
    uint64_t id;
    uint64_t target;
    double start;
    double duration;
    Apply apply;
    Done done;
    bool over = false;
    double period = 0;  // > 0: a looping step, `start` the start of its first period
    double delay = 0;   // a looping step's start in each period
  };
  static void advanceLooping(Tween& t, double now);
  Runtime& runtime_;
  std::vector<Tween> tweens_;
  uint64_t lastId_ = 0;
  int advancing_ = 0;
};

}  // namespace mg
