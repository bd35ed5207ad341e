/*
 * Starts or removes a word's letter buttons in child order, as a timed sequence. Init and Remove
 * only start the sequences and return at once.
 */
#include "wordpuzzle/Word.h"

#include "engine/SceneObject.h"
#include "wordpuzzle/InputChar.h"

namespace mg {

void Word::Init() { startSequence("InitSequence", InitSequence()); }
void Word::Remove() { startSequence("RemoveSequence", RemoveSequence()); }

Sequence Word::InitSequence() {
  // The wait comes before the first child too: with five children and 0.01 s, the last is reached
  // after about 0.05 s.
  for (size_t i = 0; i < object().childCount(); ++i) {
    co_await waitSeconds(wait);
    if (i >= object().childCount()) break;
    if (auto* c = object().child(i).get<InputChar>()) c->Init();
  }
}

Sequence Word::RemoveSequence() {
  for (size_t i = 0; i < object().childCount(); ++i) {
    co_await waitSeconds(wait);
    // Children may have gone during the wait, so the index is checked again before use.
    if (i >= object().childCount()) break;
    if (auto* c = object().child(i).get<InputChar>()) c->Remove();
  }
}

const MethodTable& Word::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("Init", &Word::Init)
                                   .call("Remove", &Word::Remove)
                                   .sequence("InitSequence", &Word::InitSequence)
                                   .sequence("RemoveSequence", &Word::RemoveSequence);
  return t;
}

}  // namespace mg
