#pragma once
#include "engine/Component.h"

namespace mg {

struct SceneContext;

// "Progress cannot be saved right now": a small notice over every window, shown while the
// save keeps writes it could not make yet. It never catches taps.
class SaveNotice : public Component {
 public:
  SceneObject* notice = nullptr;
  void onFrame() override;
  std::string_view className() const override { return "SaveNotice"; }
};

void buildSaveNotice(SceneContext& ctx);

}  // namespace mg
