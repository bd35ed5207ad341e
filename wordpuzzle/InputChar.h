#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"

namespace mg {

class Label;
class SceneObject;

// One tray button: the letter dealt to it for the level (kept while the letter sits in a
// slot) and the text that shows it.
class InputChar : public Component {
 public:
  static constexpr float kRemovedFaceAlpha = 0.25f;
  int characterId = 0;
  Label* txtChar = nullptr;
  SceneObject* highlightParticle = nullptr;
  std::optional<std::string> defaultChar;

  void SetChacter(const std::string& c);
  std::optional<std::string> GetCharacter() const { return defaultChar; }
  // Shows the dealt letter again; a button taken away by the remove-letters hint stays empty.
  void ResetCharacter();
  bool isEmpty() const;
  void SetEmpty();
  void Deactivate();
  void Activate();
  // Taken away by the remove-letters hint (its text is hidden).
  bool isDeactivated() const;
  void Init() {}
  void Remove() {}

  // The button's click: hands this button to the word-puzzle controller.
  void OnInputCharPressed();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "InputChar"; }
};

}  // namespace mg
