#pragma once
#include <cstdint>
#include <functional>

#include "engine/Geometry.h"

namespace mg {

class Visual;
class AlphaGroup;
class Box;

// Linear tweens of one property from its value now to a target. They return the tween's
// id for TweenSet::cancel. A fade to the value it already has only waits.
uint64_t fadeTo(Visual& target, float alpha, double seconds, std::function<void()> done = {});
uint64_t fadeTo(AlphaGroup& target, float alpha, double seconds, std::function<void()> done = {});
uint64_t scaleTo(Box& target, Vec2 scale, double seconds, std::function<void()> done = {});
uint64_t moveTo(Box& target, Vec2 anchoredPosition, double seconds, std::function<void()> done = {});

}  // namespace mg
