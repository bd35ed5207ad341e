/*
 * Remembers the pressed button by component id and looks it up on each use, so one that no longer
 * resolves counts as none held.
 */
#include "engine/ui/HeldButton.h"

#include "engine/Runtime.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapShield.h"
#include "engine/ui/UiTree.h"

namespace mg {

void HeldButton::down(Runtime& rt, Vec2 point, const SceneObject* only) {
  // Runs before the early return, so a press that finds no button still restores the previous
  // one's look.
  release(rt);
  PushButton* b = ui::pressTarget(rt.root(), point);
  if (!b || (only && &b->object() != only)) return;
  b->showPressed(true);
  id_ = b->id();
  byKey_ = only != nullptr;
}

void HeldButton::release(Runtime& rt) {
  // Must precede clearing id_, which button() needs for the lookup.
  if (PushButton* b = button(rt)) b->showPressed(false);
  id_ = 0;
}

void HeldButton::check(Runtime& rt) {
  PushButton* b = button(rt);
  if (!b) {
    id_ = 0;
    return;
  }
  // A key has tapped already; the touch gate closing after that tap leaves its look on.
  const bool tapWaits = !byKey_;
  if ((tapWaits && !rt.inputEnabled()) || !b->canBePressed() || TapShield::covers(b->object())) release(rt);
}

PushButton* HeldButton::button(const Runtime& rt) const {
  return id_ ? dynamic_cast<PushButton*>(rt.componentById(id_)) : nullptr;
}

}  // namespace mg
