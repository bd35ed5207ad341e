#pragma once
#include "engine/Component.h"

namespace mg {

// The base of popups: the close button closes the popup's own window.
class Popup : public Component {
 public:
  virtual void OnCloseButtonPressed();

  static const MethodTable& baseTable();
  const MethodTable& methods() const override { return baseTable(); }
  std::string_view className() const override { return "Popup"; }
};

}  // namespace mg
