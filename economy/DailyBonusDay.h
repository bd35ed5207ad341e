#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace mg {

class Picture;
class Label;

// One tile of the daily bonus ladder.
class DailyBonusDay : public Component {
 public:
  Picture* today = nullptr;  // the tile's own background: opaque on the day on offer
  Picture* icon = nullptr;
  Label* dayUI = nullptr;
  int day = 1;
  int money = 0;
  PictureRef complited;  // shown in `icon` once the day is claimed

  // Raised after every claim, so what shows whether a bonus waits (the home button's
  // badge) follows at once.
  static inline Event<> OnClaimedEvent;

  int Money() const { return money; }
  // Records the claim, pays money (twice with x2) and reports it.
  void Claim(bool x2);
  // Shows the tile for the day on offer and the days claimed (at every opening).
  void draw();

  void onEnable() override;
  std::string_view className() const override { return "DailyBonusDay"; }

 private:
  PictureRef plainIcon_;
  bool plainIconKnown_ = false;
};

}  // namespace mg
