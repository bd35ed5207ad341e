#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Label.h"

namespace mg {

// The message popup: a title, a message and buttons that all close it.
class CommonPopup : public Component {
 public:
  Label* txtTitle = nullptr;
  Label* txtMessage = nullptr;

  // Texts arrive already localized and are shown as they are.
  void SetText(const std::string& title, const std::string& message);
  void OnCloseButtonPressed();
  void OnYesButtonPressed();
  void OnNoButtonPressed();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "CommonPopup"; }

 private:
  void close();
};

}  // namespace mg
