/*
 * Copies the source's own alpha each frame; without a source, nothing changes.
 */
#include "grid/AlphaFollower.h"

#include "engine/SceneObject.h"
#include "engine/ui/Visual.h"

namespace mg {

void AlphaFollower::onFrame() {
  if (!source) return;
  if (auto* own = object().get<Visual>()) own->setAlpha(source->alpha());
}

}  // namespace mg
