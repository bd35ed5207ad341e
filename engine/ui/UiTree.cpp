#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Layer.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/SizeGroup.h"
#include "engine/ui/TapCatcher.h"
#include "engine/ui/TapShield.h"
#include "engine/ui/Visual.h"

namespace mg::ui {

namespace {

void walk(SceneObject& o, int order, std::vector<DrawItem>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (const auto* layer = o.get<Layer>(); layer && (layer->overrideSorting || !o.parent() || !o.parent()->parent()))
    order = layer->sortingOrder;
  bool drawn = false;
  for (const auto& c : o.components())
    if (auto* v = dynamic_cast<Visual*>(c.get()); v && v->enabled()) {
      out.push_back({&o, v, order});
      drawn = true;
    }
  // Invisible but there for input: buttons and catchers, and a scroll area's view, so
  // the wheel finds the list also between its entries.
  if (!drawn && (o.get<PushButton>() || o.get<TapCatcher>() || o.get<ScrollArea>())) out.push_back({&o, nullptr, order});
  for (size_t i = 0; i < o.childCount(); ++i) walk(o.child(i), order, out);
}

bool groupsLetTapsThrough(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (const auto* g = p->get<AlphaGroup>(); g && !g->catchesTaps) return false;
  return true;
}

// A widget inside a scroll area is shown only within the area's view: a point outside
// the view of any area it lies in does not reach it.
bool shownAt(const SceneObject& o, Vec2 point) {
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    const auto* area = p->get<ScrollArea>();
    if (!area || !area->isActive()) continue;
    const Box* view = p->get<Box>();
    if (view && !view->worldRect().contains(point)) return false;
  }
  return true;
}

}  // namespace

std::vector<DrawItem> drawOrder(SceneObject& root) {
  std::vector<DrawItem> items;
  walk(root, 0, items);
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.layerOrder < b.layerOrder; });
  return items;
}

SceneObject* hitTest(SceneObject& root, Vec2 point) {
  const auto items = drawOrder(root);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->visual && !it->visual->catchesTaps) continue;
    const Box* box = it->object->get<Box>();
    if (!box || !box->worldRect().contains(point) || !shownAt(*it->object, point)) continue;
    if (!groupsLetTapsThrough(*it->object)) continue;
    return it->object;
  }
  return nullptr;
}

void dispatchTap(SceneObject& root, Vec2 point) {
  SceneObject* hit = hitTest(root, point);
  if (hit && TapShield::covers(*hit)) return;
  for (SceneObject* o = hit; o; o = o->parent()) {
    if (auto* button = o->get<PushButton>()) {
      if (button->canBePressed()) button->click();
      return;
    }
    if (auto* catcher = o->get<TapCatcher>(); catcher && catcher->isActive()) {
      if (catcher->onTap) catcher->onTap(point);
      return;
    }
  }
}

// The topmost area whose view holds the point scrolls, unless something that takes
// taps (a window on top) covers the point first.
void dispatchScroll(SceneObject& root, Vec2 point, float dy) {
  const auto items = drawOrder(root);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const Box* box = it->object->get<Box>();
    if (!box || !box->worldRect().contains(point) || !shownAt(*it->object, point)) continue;
    if (auto* area = it->object->getInParents<ScrollArea>(); area && area->isActive()) {
      area->scrollBy(dy);
      return;
    }
    if (!it->visual || it->visual->catchesTaps) return;
  }
}

void updateLayouts(SceneObject& o) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (auto* g = o.get<GridArranger>(); g && g->enabled()) g->arrange();
  if (auto* r = o.get<RowArranger>(); r && r->enabled()) r->arrange();
  if (auto* s = o.get<SizeGroup>(); s && s->enabled()) s->arrange();
  for (size_t i = 0; i < o.childCount(); ++i) updateLayouts(o.child(i));
}

}  // namespace mg::ui

namespace mg {

void TapShield::set(SceneObject& o, bool raised) {
  if (auto* shield = o.get<TapShield>())
    shield->raised = raised;
  else if (raised)
    o.add<TapShield>().raised = true;
}

bool TapShield::covers(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (const auto* shield = p->get<TapShield>(); shield && shield->raised) return true;
  return false;
}

}  // namespace mg
