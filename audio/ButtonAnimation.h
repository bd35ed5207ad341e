#pragma once
#include "engine/Component.h"
#include "engine/ui/PushButton.h"

namespace mg {

// The press animation and click sound of a button. The click listener runs alongside the
// button's own handlers and does not consult the touch gate.
class ButtonAnimation : public Component {
 public:
  bool doAnimate = true;
  PushButton* thisButton = nullptr;

  void onCreate() override;
  void onStart() override;
  std::string_view className() const override { return "ButtonAnimation"; }
  std::unique_ptr<Component> clone() const override;
  void remap(const CloneMap& map) override;

 private:
  void onClick();
  bool listening_ = false;
};

}  // namespace mg
