#pragma once
#include <vector>

#include "engine/RandomSource.h"
#include "engine/SceneObject.h"

namespace mg {

// Window switching in step with the screen stack, and two list helpers.
class UIExtentions {
 public:
  // Switches the window on, moves it in front of its siblings and pushes its name.
  static void Activate(SceneObject* window);
  // Closes the window: with a clip player, plays "Close" and switches it off 0.3 s later
  // (a sequence on the screen controller); otherwise switches it off at once. Its name
  // leaves the stack when it is switched off.
  static void Deactivate(SceneObject* window);
  // Destroys every child of `parent` (at the end of the frame).
  static void ClearAllChild(SceneObject* parent);

  // Shuffles in place with a fresh generator per call: for n from the count down to 2,
  // swaps the element at a uniform k in [0, n-1] with the one at n-1.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    SeededGenerator generator = RandomSource::current().freshGenerator();
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
      const int k = generator.next(0, n);
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
  }
};

}  // namespace mg
