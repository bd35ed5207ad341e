#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace mg {

class Label;
class SceneObject;

// One entry of the level picker: unlocked entries start their level, locked ones offer
// a rewarded video that unlocks the level for one play. Won levels show a tick, the
// next level to win a play sign.
class LevelUI : public Component {
 public:
  SceneObject* imgIcon = nullptr;
  SceneObject* imgAds = nullptr;
  SceneObject* imgLock = nullptr;
  SceneObject* imgSign = nullptr;
  SceneObject* txtAds = nullptr;
  // The sign of the unlocked level not won yet: the one to play next.
  SceneObject* imgNext = nullptr;
  Label* txtLevel = nullptr;
  int32_t key = 0;
  bool isLocked = false;

  // `isWon`: the level lies below the stored progress; only those wear the tick.
  void Init(int32_t key, const std::string& title, bool isLocked, bool isWon);
  void onClick();
  void OnClick();

  std::string_view className() const override { return "LevelUI"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<LevelUI>(*this); }
  void remap(const CloneMap& map) override;
};

}  // namespace mg
