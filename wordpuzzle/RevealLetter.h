#pragma once
#include "engine/Component.h"

namespace mg {

class Label;

// The offer to reveal a correct letter for coins ("RevealCharacterPopup").
class RevealLetter : public Component {
 public:
  Label* txtMessage = nullptr;

  static constexpr const char* kMessageTag = "txtRevealLetterMessage";
  // The English text before the price, used when the string table has no offer text.
  static constexpr const char* kMessageStart = "You want to reveal a correct letter for <color=#EEDC33>";

  void OnCloseButtonPressed();
  void OnYesButtonPressed();

  void onEnable() override;
  std::string_view className() const override { return "RevealLetter"; }
};

}  // namespace mg
