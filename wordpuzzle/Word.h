#pragma once
#include "engine/Component.h"

namespace mg {

// Walks its tray-button children one by one, 0.01 s apart, calling their Init or Remove.
class Word : public Component {
 public:
  double wait = 0.01;

  void Init();
  void Remove();
  Sequence InitSequence();
  Sequence RemoveSequence();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "Word"; }
};

}  // namespace mg
