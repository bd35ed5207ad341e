#pragma once
#include "engine/Event.h"
#include "engine/Component.h"
#include "economy/CoinFormat.h"

namespace mg {

class Label;

// A coin counter: shows the wallet's balance and counts up to a new one.
class CoinBalance : public Component {
 public:
  Label* txtCoinBalance = nullptr;
  SceneObject* coinParticle = nullptr;  // switched on while counting up; switches itself off

  // Shows the wallet's balance at once; run as a delayed call by this name.
  void UpdateCoinBalance();

  void onEnable() override;
  void onDisable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "CoinBalance"; }
  std::unique_ptr<Component> clone() const override;
  void remap(const CloneMap& map) override;

  // A rise of 50 or more counts over 49 frames in equal steps, a smaller one by 1 over 9.
  static constexpr int kSteps = 50;
  static constexpr int kSmallSteps = 10;

 private:
  void OnCoinBalanceUpdated(int balance);
  Sequence CountUp(int target);
  void show(int value);
  CoinFormat format() const;
  EventLink balanceLink_;
};

}  // namespace mg
