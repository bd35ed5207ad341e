#include "scene/Build.h"
#include "scene/Windows.h"

namespace mg {

// Placeholder until the subsystem's windows are built.
void addServiceManagers(SceneContext& ctx) {
  (void)ctx;
}

}  // namespace mg
