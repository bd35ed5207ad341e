#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/SceneObject.h"

namespace mg {
class CoinBalance;
}

namespace mg::build {

// A coin counter (coin icon, balance text "txtCoinBalance", coin particle) with its
// CoinBalance, placed at an anchor point of `parent`.
CoinBalance& coinCounter(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size);

}  // namespace mg::build
