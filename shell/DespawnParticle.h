#pragma once
#include "engine/Component.h"

namespace mg {

// An effect object that switches itself off `despawnDelay` seconds after it is switched on.
class DespawnParticle : public Component {
 public:
  float despawnDelay = 1.0f;

  void DesapwnParticle();

  void onEnable() override;
  const MethodTable& methods() const override;
  std::string_view className() const override { return "DespawnParticle"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<DespawnParticle>(*this); }
};

}  // namespace mg
