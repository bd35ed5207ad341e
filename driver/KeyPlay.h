#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace mg {

class GameSession;
class Runtime;
class SceneObject;

// Playing with a keyboard: a focus over what can be tapped in the top window, moved by the
// arrow keys in reading order (cell by cell in a board's rows and columns), pressed with
// Enter or Space; Escape is the back key, and so is Backspace outside the word puzzle,
// where it takes the last letter back and typed letters go into the answer. A press is a
// tap at the middle of its target through the real input path, so the touch gate and the
// rules see no difference; a key held down is one press, and its button shows pressed until
// the key comes up.
class KeyPlay {
 public:
  enum class Key { Left, Right, Up, Down, Next, Previous, Press, Back, Erase };

  explicit KeyPlay(GameSession& session) : session_(session) {}

  // A key went down (`repeat`: the system repeats it while held) or came up. True when the
  // game did something with it.
  bool down(Key key, bool repeat);
  // True when the game did something with it (a pressed button let go).
  bool up(Key key);
  // A letter typed (UTF-8), in the word puzzle.
  bool typed(std::string_view text, bool repeat);
  // The tray letter a typed letter takes (its index), or -1: the same letter in either
  // case, else by its base letter where the tray holds one accented form of it only.
  static int pickLetter(const std::vector<std::string>& tray, std::string_view typed);
  // A pointer tap: the ring goes until the next key.
  void hide();
  // Keys held when the window loses the keyboard never come up.
  void releaseAll() { held_.clear(); }

  // What can be focused now, in the order the arrows walk it (for tests).
  std::vector<SceneObject*> targets();
  SceneObject* focused();

 private:
  SceneObject* topWindow();
  bool move(Key key);
  bool press();
  bool erase();
  bool wordPuzzleOpen();
  void focus(SceneObject* o);
  void tapAt(SceneObject& o);

  GameSession& session_;
  std::set<Key> held_;
  uint64_t focus_ = 0;  // the focused widget's box (component id), 0 for none
  bool shown_ = false;
  int lastCell_ = -1;  // the board cell last focused, kept across a new deal
};

}  // namespace mg
