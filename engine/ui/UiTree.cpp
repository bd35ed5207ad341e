#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/SizeGroup.h"
#include "engine/ui/TapCatcher.h"
#include "engine/ui/TapShield.h"
#include "engine/ui/Visual.h"

namespace mg::ui {

uint32_t kindsOf(const Component& c) {
  if (!c.uiKinds_) {
    uint32_t k = kKindsKnown;
    if (dynamic_cast<const Box*>(&c)) k |= kBox;
    if (dynamic_cast<const Visual*>(&c)) k |= kVisual;
    if (dynamic_cast<const Layer*>(&c)) k |= kLayer;
    if (dynamic_cast<const AlphaGroup*>(&c)) k |= kAlphaGroup;
    if (dynamic_cast<const PushButton*>(&c)) k |= kPushButton;
    if (dynamic_cast<const ScrollArea*>(&c)) k |= kScrollArea;
    if (dynamic_cast<const TapCatcher*>(&c)) k |= kTapCatcher;
    if (dynamic_cast<const GridArranger*>(&c)) k |= kGridArranger;
    if (dynamic_cast<const RowArranger*>(&c)) k |= kRowArranger;
    if (dynamic_cast<const SizeGroup*>(&c)) k |= kSizeGroup;
    if (dynamic_cast<const Label*>(&c)) k |= kLabel;
    if (dynamic_cast<const Picture*>(&c)) k |= kPicture;
    c.uiKinds_ = k;
  }
  return c.uiKinds_;
}

namespace {

struct AlphaLink {
  const AlphaGroup* group;
  const PushButton* button;
  const AlphaLink* up;
};

// What a walk carries down from an object to its children.
struct Above {
  int order;
  Box::Placement place;  // of the nearest box above, or the canvas
  // The objects above (and at) this one with an alpha group or a button, nearest first:
  // the factors of a visual's shown alpha, in the order Visual::shownAlpha takes them.
  const AlphaLink* alpha;
  int view;  // the nearest scroll area's view
};

// Visual::shownAlpha over the links instead of every object up to the root. Objects with
// neither an alpha group nor a button multiply by nothing, so leaving them out keeps the
// same number.
float shownAlpha(const Visual& v, const AlphaLink* links) {
  float a = v.color.a;
  bool buttonSeen = false;
  for (const AlphaLink* l = links; l; l = l->up) {
    if (l->group) a *= l->group->alpha;
    if (l->button && !buttonSeen) {
      buttonSeen = true;
      if (!l->button->interactable) a *= l->button->disabledAlpha;
    }
  }
  return a;
}

// The first component of each kind on an object, as SceneObject::get would find it.
struct Parts {
  const Box* box = nullptr;
  const Layer* layer = nullptr;
  const AlphaGroup* group = nullptr;
  const PushButton* button = nullptr;
  bool scrolls = false;
  bool catches = false;
  uint32_t kinds = 0;  // of all its components together
};

template <class T>
void keepFirst(const T*& slot, const Component& c, uint32_t kinds, uint32_t kind) {
  if (!slot && (kinds & kind)) slot = static_cast<const T*>(&c);
}

Parts partsOf(const SceneObject& o) {
  Parts p;
  for (const auto& c : o.components()) {
    const uint32_t k = kindsOf(*c);
    p.kinds |= k;
    keepFirst(p.box, *c, k, kBox);
    keepFirst(p.layer, *c, k, kLayer);
    keepFirst(p.group, *c, k, kAlphaGroup);
    keepFirst(p.button, *c, k, kPushButton);
  }
  p.scrolls = (p.kinds & kScrollArea) != 0;
  p.catches = (p.kinds & kTapCatcher) != 0;
  return p;
}

// What an object passes down to its children: its box's placement, its alpha link (kept
// in `link`, which must outlive the children's walk) and its scroll area's view.
void enter(const Parts& own, Above& above, AlphaLink& link) {
  if (own.box) above.place = own.box->placementIn(above.place);
  link = {own.group, own.button, above.alpha};
  if (link.group || link.button) above.alpha = &link;
}

void enterView(const Parts& own, Above& above, DrawList& out) {
  if (!own.scrolls || !own.box) return;
  out.views.push_back({above.place.rect(), above.view});
  above.view = static_cast<int>(out.views.size()) - 1;
}

// The switched-on objects under `o` in tree order (a walk stops at one switched off).
void collectNodes(SceneObject& o, int parent, DrawList& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  const Parts own = partsOf(o);
  DrawList::Node n{&o,
                   own.box,
                   own.layer,
                   own.group,
                   own.button,
                   parent,
                   0,
                   static_cast<uint32_t>(out.visuals.size()),
                   !o.parent() || !o.parent()->parent(),
                   own.scrolls,
                   own.catches};
  if (own.kinds & kVisual)
    for (const auto& c : o.components())
      if (kindsOf(*c) & kVisual) out.visuals.push_back(static_cast<Visual*>(c.get()));
  n.visuals = static_cast<uint32_t>(out.visuals.size()) - n.firstVisual;
  const int self = static_cast<int>(out.nodes.size());
  out.nodes.push_back(n);
  for (size_t i = 0; i < o.childCount(); ++i) collectNodes(o.child(i), self, out);
}

// The items and views in tree order from the kept nodes, each object's values read now:
// its layer's order, its box's placement inside the one above, its visuals' shown alpha.
void walkNodes(const Above& start, DrawList& out, std::vector<Above>& after, std::vector<AlphaLink>& links) {
  after.resize(out.nodes.size());
  links.resize(out.nodes.size());
  for (size_t k = 0; k < out.nodes.size(); ++k) {
    const DrawList::Node& n = out.nodes[k];
    Above above = n.parent < 0 ? start : after[static_cast<size_t>(n.parent)];
    if (n.layer && (n.layer->overrideSorting || n.topLevel)) above.order = n.layer->sortingOrder;
    Parts own;
    own.box = n.box;
    own.group = n.group;
    own.button = n.button;
    own.scrolls = n.scrolls;
    enter(own, above, links[k]);
    const int view = above.view;
    bool drawn = false;
    for (uint32_t i = 0; i < n.visuals; ++i) {
      Visual* v = out.visuals[n.firstVisual + i];
      if (!v->enabled()) continue;
      out.items.push_back({n.object, v, above.order, n.box, above.place, shownAlpha(*v, above.alpha), view});
      drawn = true;
    }
    if (!drawn && (n.button || n.scrolls || n.catches))
      out.items.push_back({n.object, nullptr, above.order, n.box, above.place, 1, view});
    enterView(own, above, out);
    after[k] = above;
  }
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

DrawList drawList(SceneObject& root) {
  DrawList list;
  drawList(root, list);
  return list;
}

void drawList(SceneObject& root, DrawList& list) {
  list.items.clear();
  list.views.clear();
  Above above{0, Box::canvasPlacement(root.runtime().canvasSize()), nullptr, -1};
  // A walk from inside the tree starts with what the objects above its root pass down.
  std::vector<const SceneObject*> outer;
  for (const SceneObject* p = root.parent(); p; p = p->parent()) outer.push_back(p);
  std::vector<AlphaLink> links(outer.size());
  for (size_t i = outer.size(); i-- > 0;) {
    const Parts parts = partsOf(*outer[i]);
    enter(parts, above, links[i]);
    enterView(parts, above, list);
  }
  if (list.root != &root || list.version != root.runtime().shapeVersion()) {
    list.root = &root;
    list.version = root.runtime().shapeVersion();
    list.nodes.clear();
    list.visuals.clear();
    collectNodes(root, -1, list);
  }
  // The alpha links must stay where they are while the items are worked out.
  thread_local std::vector<Above> after;
  thread_local std::vector<AlphaLink> nodeLinks;
  walkNodes(above, list, after, nodeLinks);
  auto byOrder = [](const DrawItem& a, const DrawItem& b) { return a.layerOrder < b.layerOrder; };
  // Windows of a higher order mostly come later in the tree already.
  if (!std::is_sorted(list.items.begin(), list.items.end(), byOrder))
    std::stable_sort(list.items.begin(), list.items.end(), byOrder);
}

std::vector<DrawItem> drawOrder(SceneObject& root) { return drawList(root).items; }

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

namespace {

// What a tap at the point reaches: the nearest button or tap catcher at or above the
// topmost hit object (whether or not the button takes taps now).
struct TapTarget {
  PushButton* button = nullptr;
  TapCatcher* catcher = nullptr;
};

TapTarget tapTarget(SceneObject& root, Vec2 point) {
  SceneObject* hit = hitTest(root, point);
  if (hit && TapShield::covers(*hit)) return {};
  for (SceneObject* o = hit; o; o = o->parent()) {
    if (auto* button = o->get<PushButton>()) return {button, nullptr};
    if (auto* catcher = o->get<TapCatcher>(); catcher && catcher->isActive()) return {nullptr, catcher};
  }
  return {};
}

}  // namespace

void dispatchTap(SceneObject& root, Vec2 point) {
  const TapTarget t = tapTarget(root, point);
  if (t.button && t.button->canBePressed()) t.button->click();
  if (t.catcher && t.catcher->onTap) t.catcher->onTap(point);
}

PushButton* pressTarget(SceneObject& root, Vec2 point) {
  PushButton* b = tapTarget(root, point).button;
  return b && b->canBePressed() ? b : nullptr;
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

namespace {

constexpr uint32_t kArranges = kGridArranger | kRowArranger | kSizeGroup;

uint32_t kindsOn(const SceneObject& o) {
  uint32_t kinds = 0;
  for (const auto& c : o.components()) kinds |= kindsOf(*c);
  return kinds;
}

void arrangeOn(SceneObject& o, uint32_t kinds) {
  if (kinds & kGridArranger)
    if (auto* g = o.get<GridArranger>(); g && g->enabled()) g->arrange();
  if (kinds & kRowArranger)
    if (auto* r = o.get<RowArranger>(); r && r->enabled()) r->arrange();
  if (kinds & kSizeGroup)
    if (auto* s = o.get<SizeGroup>(); s && s->enabled()) s->arrange();
}

void findArrangers(SceneObject& o, std::vector<SceneObject*>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (kindsOn(o) & kArranges) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) findArrangers(o.child(i), out);
}

// The pass down the tree, arranging only the objects after `prev` in tree order.
void arrangeAfter(SceneObject& o, const SceneObject* prev, bool& passed) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (passed) arrangeOn(o, kindsOn(o));
  if (&o == prev) passed = true;
  for (size_t i = 0; i < o.childCount(); ++i) arrangeAfter(o.child(i), prev, passed);
}

}  // namespace

void updateLayouts(SceneObject& o) {
  if (!o.activeSelf() || o.destroyed()) return;
  arrangeOn(o, kindsOn(o));
  for (size_t i = 0; i < o.childCount(); ++i) updateLayouts(o.child(i));
}

void updateLayouts(SceneObject& root, LayoutList& list) {
  Runtime& rt = root.runtime();
  if (list.root != &root || list.version != rt.shapeVersion()) {
    list.root = &root;
    list.version = rt.shapeVersion();
    list.objects.clear();
    findArrangers(root, list.objects);
  }
  // Arrangers place their children's boxes and leave the shape alone; one that changes it
  // sends the rest of the pass down the tree, as without the list.
  for (size_t i = 0; i < list.objects.size(); ++i) {
    if (list.version != rt.shapeVersion()) {
      bool passed = false;
      arrangeAfter(root, list.objects[i - 1], passed);
      return;
    }
    SceneObject& o = *list.objects[i];
    arrangeOn(o, kindsOn(o));
  }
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
