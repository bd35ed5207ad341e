#include "wordpuzzle/Help.h"

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Layer.h"
#include "engine/ui/TapCatcher.h"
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

void Help::onEnable() { ShowHelp(1); }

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
      break;
    }
    case 3:
      show(helpContent_2, false);
      if (stillASlot(firstAnswerChar)) lower(*firstAnswerChar);
      show(helpContent_3, true);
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

const MethodTable& Help::methods() const {
  static const MethodTable t = MethodTable().call("DisableHelp", &Help::DisableHelp);
  return t;
}

}  // namespace mg
