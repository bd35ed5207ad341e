#pragma once
#include <map>
#include <string>

#include "grid/GridManager.h"
#include "shell/Popup.h"

namespace mg {

class LocalizedText;

// A short card that says what to do in a game. It opens by itself the first time a kind
// is played, before the first board is dealt (so a memory game's flash is not missed
// under it), and again from the grid screen's "?" button. A tap anywhere closes it.
class HowToCard : public Popup {
 public:
  LocalizedText* title = nullptr;
  LocalizedText* message = nullptr;

  // The string-table tag of each game's explanation, by the game's name ("Squares", "ST").
  std::map<std::string, std::string> messageTags;

  // The store key that remembers the card of a kind was seen.
  static std::string seenKey(GridManager::Type type);

  // Opens the card for the kind the grid plays; with `dealAfter`, closing it deals the
  // board.
  void Open(bool dealAfter);
  // The "?" button of the grid screen.
  void OnHelpButtonPressed();
  void OnCloseButtonPressed() override;

  const MethodTable& methods() const override;
  std::string_view className() const override { return "HowToCard"; }

 private:
  bool dealAfter_ = false;
};

}  // namespace mg
