/*
 * Checks that draw lists and layouts which reuse what an earlier frame found stay equal to ones
 * worked out from the whole tree. A fixture builds a small scene of nested widgets, and each test
 * runs a table of changes over it, stepping the runtime after each change. One test carries a
 * single draw list through all its rows and compares it with a fresh one; the other compares child
 * positions before and after a full layout pass. Changes are not undone between rows, so the order
 * within a table matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
#include "engine/ui/UiTree.h"

namespace mg {
namespace {

// The walk a renderer keeps from frame to frame finds the objects again only when the
// scene's shape changes; what it reads of them is read each frame. A change it missed
// would leave a stale screen, so after a settled frame each kind of change is made and
// the next kept walk must equal a walk from nothing, and differ from the frame before.
class KeptWalkTest : public ::testing::Test {
 protected:
  // The objects exist by now, made by the member initializers below; only their components are
  // added here.
  KeptWalkTest() {
    canvas.add<Box>().fill();
    window.add<Box>().fill();
    auto& layer = window.add<Layer>();
    layer.sortingOrder = 2;
    layer.overrideSorting = true;
    panel.add<Box>().at({0.5f, 0.5f}, {0, 0}, {600, 400});
    panel.add<Picture>();
    panel.add<AlphaGroup>();
    button.add<Box>().at({0.5f, 0}, {0, 80}, {300, 100});
    button.add<Picture>().color = Color::rgb(0x336699);
    button.add<PushButton>().disabledAlpha = 0.5f;
    caption.add<Box>().fill();
    caption.add<Label>("Claim", 40);
    list.add<Box>().at({0.5f, 1}, {0, -200}, {400, 300});
    // At 900 high in a list 300 high, the content has 600 to scroll, so the 120 set by the "list
    // scrolled" row lies within its range.
    content.add<Box>().at({0.5f, 1}, {0, 0}, {400, 900});
    // The Box is looked up at this moment, so the content must have been given its own before this
    // line.
    list.add<ScrollArea>().content = content.get<Box>();
    entry.add<Box>().at({0.5f, 1}, {0, -50}, {300, 80});
    entry.add<Picture>();
    other.add<Box>().at({0, 0}, {100, 100}, {50, 50});
    other.add<Picture>();
  }

  // The sizes are asserted first because the loops index both lists alike. A failed assertion
  // leaves only this function; the calling test goes on to its next statement.
  static void expectSame(const ui::DrawList& kept, const ui::DrawList& fresh) {
    ASSERT_EQ(kept.items.size(), fresh.items.size());
    for (size_t i = 0; i < kept.items.size(); ++i) {
      SCOPED_TRACE(i);
      const ui::DrawItem& a = kept.items[i];
      const ui::DrawItem& b = fresh.items[i];
      EXPECT_EQ(a.object, b.object);
      EXPECT_EQ(a.visual, b.visual);
      EXPECT_EQ(a.layerOrder, b.layerOrder);
      EXPECT_EQ(a.box, b.box);
      EXPECT_EQ(a.place.rect(), b.place.rect());
      EXPECT_EQ(a.place.scale, b.place.scale);
      EXPECT_EQ(a.alpha, b.alpha);
      EXPECT_EQ(a.view, b.view);
    }
    ASSERT_EQ(kept.views.size(), fresh.views.size());
    for (size_t i = 0; i < kept.views.size(); ++i) {
      EXPECT_EQ(kept.views[i].rect, fresh.views[i].rect);
      EXPECT_EQ(kept.views[i].outer, fresh.views[i].outer);
    }
  }

  // A change counts when the number of items or views differs, or one of the compared fields of an
  // item. A view whose rectangle alone changed would not count.
  static bool differ(const ui::DrawList& a, const ui::DrawList& b) {
    if (a.items.size() != b.items.size() || a.views.size() != b.views.size()) return true;
    for (size_t i = 0; i < a.items.size(); ++i) {
      const ui::DrawItem& x = a.items[i];
      const ui::DrawItem& y = b.items[i];
      if (x.object != y.object || x.visual != y.visual || x.layerOrder != y.layerOrder ||
          x.place.rect() != y.place.rect() || x.alpha != y.alpha || x.view != y.view)
        return true;
    }
    return false;
  }

  // Members are initialized in the order declared, so the runtime comes first and each parent
  // stands above its children.
  Runtime rt;
  SceneObject& canvas = rt.createObject("canvas");
  SceneObject& window = canvas.addChild("window");
  SceneObject& panel = window.addChild("panel");
  SceneObject& button = panel.addChild("button");
  SceneObject& caption = button.addChild("caption");
  SceneObject& list = panel.addChild("list");
  SceneObject& content = list.addChild("content");
  SceneObject& entry = content.addChild("entry");
  SceneObject& other = canvas.addChild("other");
};

TEST_F(KeptWalkTest, EveryKindOfChangeAfterASettledFrameShowsInTheNextKeptWalk) {
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // Each row acts on the scene the earlier ones left: "object on" needs "object off" before it,
  // and the button is destroyed only after the last row that uses it. A new row must alter
  // something visible at that point, or the check for a difference fails.
  const std::vector<Change> changes{
      // Values written straight into the widgets.
      {"box moved", [&] { button.get<Box>()->anchoredPosition = {20, 90}; }},
      {"box scaled", [&] { button.get<Box>()->scale = {1.07f, 1.07f}; }},
      {"box resized", [&] { panel.get<Box>()->sizeDelta = {500, 420}; }},
      {"box anchors", [&] { entry.get<Box>()->anchorMin = {0, 1}; }},
      {"box pivot", [&] { other.get<Box>()->pivot = {0, 0}; }},
      {"list scrolled", [&] { content.get<Box>()->anchoredPosition.y = 120; }},
      {"visual alpha", [&] { entry.get<Picture>()->color.a = 0.4f; }},
      {"group alpha", [&] { panel.get<AlphaGroup>()->alpha = 0.3f; }},
      {"button greyed", [&] { button.get<PushButton>()->interactable = false; }},
      {"layer order", [&] { window.get<Layer>()->sortingOrder = -1; }},
      {"canvas size", [&] { rt.setCanvasSize({720, 1280}); }},
      // The shape of the scene.
      {"object off", [&] { entry.setActive(false); }},
      {"object on", [&] { entry.setActive(true); }},
      {"visual off", [&] { button.get<Picture>()->setEnabled(false); }},
      {"visual on", [&] { button.get<Picture>()->setEnabled(true); }},
      {"child added", [&] {
         SceneObject& badge = button.addChild("badge");
         badge.add<Box>().at({1, 1}, {0, 0}, {30, 30});
         badge.add<Picture>();
       }},
      {"visual added", [&] { list.add<Picture>(); }},
      {"group added", [&] { other.add<AlphaGroup>().alpha = 0.5f; }},
      {"reparented", [&] { other.setParent(content); }},
      {"reordered", [&] { list.setSiblingIndex(0); }},
      {"to the front", [&] { list.moveToFront(); }},
      {"cloned", [&] { entry.clone(content, "entry-2").get<Box>()->anchoredPosition = {0, -150}; }},
      {"destroyed", [&] { button.destroy(); }},
      {"window off", [&] { window.setActive(false); }},
  };
  // Lives outside the loop so that what it keeps passes from one row to the next; a new list for
  // each row would have nothing old to reuse.
  ui::DrawList kept;
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    rt.step(1.0 / 60);
    ui::drawList(rt.root(), kept);
    // Walked from nothing before the change, this serves twice: to check the settled kept list,
    // and as the picture the change must differ from.
    const ui::DrawList before = ui::drawList(rt.root());
    ui::drawList(rt.root(), kept);  // a settled frame: the same again
    expectSame(kept, before);

    change.apply();
    rt.step(1.0 / 60);
    ui::drawList(rt.root(), kept);
    const ui::DrawList fresh = ui::drawList(rt.root());
    expectSame(kept, fresh);
    // Both lists compared here come from fresh walks, so this tests the change itself: without a
    // visible effect, the comparison above would pass even if the kept walk had missed it.
    EXPECT_TRUE(differ(fresh, before)) << "the change should show";
  }
}

// The layout pass keeps the objects that arrange their children: one added, switched on
// or moved after a settled frame arranges at the next, as a pass down the whole tree would.
TEST_F(KeptWalkTest, ArrangersFoundAgainWhenTheShapeChanges) {
  // Returns copies, so a snapshot stays as it was when a later pass moves the boxes. Children
  // without a Box are left out.
  auto positions = [&](const SceneObject& o) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (const Box* b = o.child(i).get<Box>()) out.push_back(b->anchoredPosition);
    return out;
  };
  auto& grid = content.add<GridArranger>();
  grid.columns = 2;
  // With the entry from the fixture, the content now has four boxes.
  for (int i = 0; i < 3; ++i) content.addChild("cell").add<Box>().sizeDelta = {10, 10};
  rt.step(1.0 / 60);
  const std::vector<Vec2> arranged = positions(content);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The entry was the content's first child before any cell was added, so it is what "cell off"
  // switches off.
  const std::vector<Change> changes{
      {"cell added", [&] { content.addChild("cell").add<Box>(); }},
      {"cell off", [&] { content.child(0).setActive(false); }},
      {"arranger off and on", [&] {
         // The step in between lets a whole frame pass with the grid switched off, and the new
         // cell arrives during that time. Once the list is back on, the grid must be found again
         // and must place that cell too.
         list.setActive(false);
         rt.step(1.0 / 60);
         content.addChild("cell").add<Box>();
         list.setActive(true);
       }},
      {"arranger added elsewhere", [&] {
         other.add<RowArranger>();
         other.addChild("a").add<Box>().sizeDelta = {20, 20};
         other.addChild("b").add<Box>().sizeDelta = {20, 20};
       }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    rt.step(1.0 / 60);
    // Taken before the full pass below: an arranger that the step had missed would move its
    // children only there, and the positions would no longer match.
    const std::vector<Vec2> kept = positions(content), keptOther = positions(other);
    ui::updateLayouts(rt.root());  // the pass down the whole tree changes nothing more
    EXPECT_EQ(positions(content), kept);
    EXPECT_EQ(positions(other), keptOther);
  }
  EXPECT_NE(positions(content), arranged);
}

}  // namespace
}  // namespace mg
