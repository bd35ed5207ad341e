#pragma once
#include "engine/Component.h"
#include "grid/GridManager.h"

namespace mg {

class PushButton;

// A game button of a category screen: prepares the highest unlocked level of its kind
// and leaves the home screen for the grid screen. It does not use the touch gate.
class PlayGameButton : public Component {
 public:
  PushButton* button = nullptr;
  GridManager::Type type = GridManager::Type::Squares;
  GridManager::STType stType = GridManager::STType::None;

  PlayGameButton() = default;
  PlayGameButton(GridManager::Type t, GridManager::STType st) : type(t), stType(st) {}

  void onClick();
  void onEnable() override;
  void onDisable() override;
  std::string_view className() const override { return "PlayGameButton"; }
};

}  // namespace mg
