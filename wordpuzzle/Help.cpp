#include "wordpuzzle/Help.h"

#include "audio/AudioController.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Box.h"
#include "engine/ui/Layer.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapCatcher.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/Visual.h"
#include "wordpuzzle/AnswerPanel.h"
#include "wordpuzzle/GamePlay.h"

namespace mg {

namespace {

void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// The play screen's answer panel object, if there is one.
SceneObject* answerPanelObject() {
  AnswerPanel* panel = GamePlay::Instance().answerPanel;
  return panel ? &panel->object() : nullptr;
}

// Slots are rebuilt for every level, so a slot taken at step 2 may be gone: it counts
// only while it is still a child of the panel.
bool stillASlot(const SceneObject* slot) {
  SceneObject* panel = answerPanelObject();
  if (!panel || !slot) return false;
  for (size_t i = 0; i < panel->childCount(); ++i)
    if (&panel->child(i) == slot) return !slot->destroyed();
  return false;
}

}  // namespace

void Help::lift(SceneObject& object) {
  Layer* layer = object.get<Layer>();
  if (!layer) layer = &object.add<Layer>();
  layer->overrideSorting = true;
  layer->sortingOrder = 1;
  layer->setEnabled(true);
  TapCatcher* receiver = object.get<TapCatcher>();
  if (!receiver) receiver = &object.add<TapCatcher>();
  receiver->setEnabled(true);
}

void Help::lower(SceneObject& object) {
  // The engine keeps components for the object's life; switched off and not sorting,
  // they are as good as removed.
  if (auto* receiver = object.get<TapCatcher>()) receiver->setEnabled(false);
  if (auto* layer = object.get<Layer>()) {
    layer->overrideSorting = false;
    layer->sortingOrder = 0;
    layer->setEnabled(false);
  }
}

bool Help::isLifted(const SceneObject& object) {
  const auto* layer = object.get<Layer>();
  return layer && layer->enabled() && layer->overrideSorting;
}

void Help::onEnable() {
  shaking_ = bouncing_ = false;
  ShowHelp(1);
}

void Help::ShowHelp(int helpStep) {
  switch (helpStep) {
    case 1:
      // Also a restart from a later step (the tutorial was left before it ended).
      show(helpContent_2, false);
      show(helpContent_3, false);
      if (stillASlot(firstAnswerChar)) lower(*firstAnswerChar);
      firstAnswerChar = nullptr;
      show(helpContent_1, true);
      if (firstInputChar) lift(*firstInputChar);
      pointAt(firstInputChar);
      break;
    case 2: {
      show(helpContent_1, false);
      if (firstInputChar) lower(*firstInputChar);
      show(helpContent_2, true);
      firstAnswerChar = nullptr;
      if (SceneObject* panel = answerPanelObject())
        for (size_t i = 0; i < panel->childCount() && !firstAnswerChar; ++i)
          if (!panel->child(i).destroyed()) firstAnswerChar = &panel->child(i);
      if (firstAnswerChar) lift(*firstAnswerChar);
      pointAt(firstAnswerChar);
      break;
    }
    case 3:
      show(helpContent_2, false);
      if (stillASlot(firstAnswerChar)) lower(*firstAnswerChar);
      show(helpContent_3, true);
      pointAt(nullptr);
      if (SceneObject* panel = answerPanelObject(); panel && panel->parent())
        object().setSiblingIndex(panel->parent()->siblingIndex());
      runtime().store().setInt(GamePlay::kHelpShownKey, 1);
      callLater("DisableHelp", 3);
      break;
    default:
      break;
  }
}

void Help::DisableHelp() { object().setActive(false); }

void Help::pointAt(SceneObject* target) {
  if (!pointer) return;
  Box* hand = pointer->get<Box>();
  const Box* own = object().get<Box>();
  const Box* aim = target ? target->get<Box>() : nullptr;
  pointer->setActive(hand && own && aim);
  if (!pointer->activeSelf()) return;
  ui::updateLayouts(runtime().root());
  // Just above the target's middle, in this window's units, fingertip down.
  const Rect at = aim->worldRect();
  const Rect frame = own->worldRect();
  const float scale = own->worldScale() > 0 ? own->worldScale() : 1;
  hand->anchorMin = hand->anchorMax = {0, 0};
  hand->pivot = {0.5f, 0};
  hand->anchoredPosition = {(at.x + at.w / 2 - frame.x) / scale, (at.y + at.h - frame.y) / scale - 10};
  hand->scale = {1, 1};
  lift(*pointer);
  if (auto* tapThrough = pointer->get<TapCatcher>()) tapThrough->setEnabled(false);
}

void Help::OnLockedTap(Vec2 point) {
  // What lies under the overlay at the point: the overlay steps aside for the look.
  SceneObject* content = nullptr;
  for (SceneObject* c : {helpContent_1, helpContent_2})
    if (c && c->activeSelf()) content = c;
  if (!content) return;
  Visual* dim = content->get<Visual>();
  if (dim) dim->catchesTaps = false;
  SceneObject* under = ui::hitTest(runtime().root(), point);
  if (dim) dim->catchesTaps = true;
  while (under && !under->get<PushButton>()) under = under->parent();
  // One shake and one bounce at a time, so quick taps never leave a button off its place.
  Box* box = under ? under->get<Box>() : nullptr;
  if (box && !shaking_) {
    shaking_ = true;
    const Vec2 home = box->anchoredPosition;
    moveTo(*box, {home.x + 14, home.y}, 0.06, [this, box, home] {
      moveTo(*box, {home.x - 14, home.y}, 0.12, [this, box, home] { moveTo(*box, home, 0.06, [this] { shaking_ = false; }); });
    });
  }
  Box* hand = pointer && pointer->activeSelf() ? pointer->get<Box>() : nullptr;
  if (hand && !bouncing_) {
    bouncing_ = true;
    scaleTo(*hand, {1.3f, 1.3f}, 0.15, [this, hand] { scaleTo(*hand, {1, 1}, 0.15, [this] { bouncing_ = false; }); });
  }
  if (AudioController::HasInstance()) AudioController::Instance().PlayInputRevertSound();
}

const MethodTable& Help::methods() const {
  static const MethodTable t = MethodTable().call("DisableHelp", &Help::DisableHelp);
  return t;
}

}  // namespace mg
