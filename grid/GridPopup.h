#pragma once
// The popups of the grid games derive from the shell's popup base (close through the
// touch gate). Until the shell's header lands, a local stand-in keeps the same shape.
#if __has_include("shell/Popup.h")
#include "shell/Popup.h"
namespace mg {
using GridPopup = Popup;
}
#else
#include "engine/Component.h"
namespace mg {
class GridPopup : public Component {
 public:
  virtual void OnCloseButtonPressed();
  const MethodTable& methods() const override;
};
}  // namespace mg
#endif
