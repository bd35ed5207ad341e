/*
 * Switches its object off through a delayed call started in onEnable.
 */
#include "shell/DespawnParticle.h"

#include "engine/SceneObject.h"

namespace mg {

void DespawnParticle::onEnable() {
  // A call still pending keeps its time instead of being queued twice.
  if (!isCallPending("DesapwnParticle")) callLater("DesapwnParticle", despawnDelay);
}

void DespawnParticle::DesapwnParticle() { object().setActive(false); }

const MethodTable& DespawnParticle::methods() const {
  static const MethodTable t = MethodTable().call("DesapwnParticle", &DespawnParticle::DesapwnParticle);
  return t;
}

}  // namespace mg
