#pragma once
#include "engine/Component.h"

namespace mg {

class Label;

// The offer to remove the extra letters for coins ("RemoveLettersPopup").
class RemoveLetters : public Component {
 public:
  Label* txtMessage = nullptr;

  static constexpr const char* kMessageTag = "txtRemoveLettersMessage";
  // The English text before the price, used when the string table has no offer text.
  static constexpr const char* kMessageStart = "You want to remove extra letters for <color=#EEDC33>";

  void OnCloseButtonPressed();
  void OnYesButtonPressed();

  void onEnable() override;
  std::string_view className() const override { return "RemoveLetters"; }
};

}  // namespace mg
