#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiTree.h"

namespace mg {
namespace {

// A panel (faded, scaled) holding, through an object without a box, a greyed-out button
// with an icon; beside it a scrolling list with one entry.
class WidgetWalkTest : public ::testing::Test {
 protected:
  WidgetWalkTest() {
    canvas.add<Box>().fill();
    panel.add<Box>().at({0.5f, 0.5f}, {100, 50}, {400, 300});
    panel.add<AlphaGroup>().alpha = 0.5f;
    button.add<Box>().at({0, 0}, {40, 30}, {80, 60});
    auto& b = button.add<PushButton>();
    b.interactable = false;
    b.disabledAlpha = 0.5f;
    button.add<Picture>();
    icon.add<Box>().at({0.5f, 0.5f}, {5, 0}, {20, 20});
    icon.add<Picture>().color.a = 0.8f;
    list.add<Box>().at({0.5f, 0}, {0, 200}, {500, 400});
    auto& area = list.add<ScrollArea>();
    content.add<Box>().at({0.5f, 1}, {0, -30}, {500, 900});
    area.content = content.get<Box>();
    entry.add<Box>().at({0.5f, 1}, {0, -100}, {300, 80});
    entry.add<Picture>();
  }

  const ui::DrawItem& itemOf(const ui::DrawList& drawn, const SceneObject& o) {
    for (const auto& item : drawn.items)
      if (item.object == &o) return item;
    ADD_FAILURE() << o.name() << " is not drawn";
    return drawn.items.front();
  }

  // What the walk down the tree worked out equals what each object answers alone, by
  // climbing to the root: place, scale, size, shown alpha and the scroll views above.
  void expectWalkAgreesWithEachObject(SceneObject& root) {
    const ui::DrawList drawn = ui::drawList(root);
    ASSERT_FALSE(drawn.items.empty());
    for (const ui::DrawItem& item : drawn.items) {
      SCOPED_TRACE(item.object->name());
      const Box* box = item.object->get<Box>();
      ASSERT_EQ(item.box, box);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(item.place.rect(), box->worldRect());
      EXPECT_EQ(item.place.scale, box->worldScale());
      EXPECT_EQ(item.place.size, box->size());
      if (item.visual) {
        EXPECT_EQ(item.alpha, item.visual->shownAlpha());
      }
      std::vector<Rect> views, above;
      for (int i = item.view; i >= 0; i = drawn.views[static_cast<size_t>(i)].outer)
        views.push_back(drawn.views[static_cast<size_t>(i)].rect);
      for (const SceneObject* p = item.object->parent(); p; p = p->parent())
        if (p->get<ScrollArea>() && p->get<Box>()) above.push_back(p->get<Box>()->worldRect());
      EXPECT_EQ(views, above);
    }
  }

  Runtime rt;
  SceneObject& canvas = rt.createObject("canvas");
  SceneObject& panel = canvas.addChild("panel");
  SceneObject& row = panel.addChild("row");
  SceneObject& button = row.addChild("button");
  SceneObject& icon = button.addChild("icon");
  SceneObject& list = canvas.addChild("list");
  SceneObject& content = list.addChild("content");
  SceneObject& entry = content.addChild("entry");
};

TEST_F(WidgetWalkTest, ChangesOfAParentReachItsDescendantsOnTheNextWalk) {
  expectWalkAgreesWithEachObject(rt.root());
  const ui::DrawItem first = itemOf(ui::drawList(rt.root()), icon);
  EXPECT_FLOAT_EQ(first.alpha, 0.8f * 0.5f * 0.5f);  // own, the greyed button's, the panel's

  panel.get<AlphaGroup>()->alpha = 0.25f;
  panel.get<Box>()->anchoredPosition = {-60, 10};
  panel.get<Box>()->scale = {1.5f, 1.5f};
  content.get<Box>()->anchoredPosition.y = 120;  // scrolled
  expectWalkAgreesWithEachObject(rt.root());
  const ui::DrawItem moved = itemOf(ui::drawList(rt.root()), icon);
  EXPECT_FLOAT_EQ(moved.alpha, 0.8f * 0.5f * 0.25f);
  EXPECT_NE(moved.place.rect(), first.place.rect());
  EXPECT_FLOAT_EQ(moved.place.scale, 1.5f);

  button.get<PushButton>()->interactable = true;
  panel.get<Box>()->sizeDelta = {200, 100};  // the icon's anchors follow the panel's size
  expectWalkAgreesWithEachObject(rt.root());
  EXPECT_FLOAT_EQ(itemOf(ui::drawList(rt.root()), icon).alpha, 0.8f * 0.25f);
}

TEST_F(WidgetWalkTest, AReparentedObjectTakesItsNewParentsPlaceAlphaAndClip) {
  const ui::DrawItem before = itemOf(ui::drawList(rt.root()), icon);
  EXPECT_EQ(before.view, -1);

  icon.setParent(entry);
  expectWalkAgreesWithEachObject(rt.root());
  const ui::DrawList drawn = ui::drawList(rt.root());
  const ui::DrawItem& after = itemOf(drawn, icon);
  EXPECT_FLOAT_EQ(after.alpha, 0.8f);  // no panel, no button above it now
  EXPECT_NE(after.place.rect(), before.place.rect());
  ASSERT_GE(after.view, 0);
  EXPECT_EQ(drawn.views[static_cast<size_t>(after.view)].rect, list.get<Box>()->worldRect());

  // And back, under a button inside the list: nested clip and the button's share again.
  button.setParent(content);
  icon.setParent(button);
  expectWalkAgreesWithEachObject(rt.root());
  EXPECT_FLOAT_EQ(itemOf(ui::drawList(rt.root()), icon).alpha, 0.8f * 0.5f);
}

TEST_F(WidgetWalkTest, AWalkFromInsideTheTreeStartsWithWhatLiesAboveItsRoot) {
  button.setParent(content);
  panel.setParent(entry);  // the panel's group, the list's clip and the entry's place above
  button.setParent(row);
  expectWalkAgreesWithEachObject(row);
  expectWalkAgreesWithEachObject(button);
}

TEST_F(WidgetWalkTest, OnlyTheNearestButtonGreysItsContents) {
  auto& outer = panel.add<PushButton>();
  outer.interactable = false;
  outer.disabledAlpha = 0.1f;
  expectWalkAgreesWithEachObject(rt.root());
  EXPECT_FLOAT_EQ(itemOf(ui::drawList(rt.root()), icon).alpha, 0.8f * 0.5f * 0.5f);
}

// A label's fitted size is remembered between frames; whatever it depends on, its own
// box's size included (which its parent's size decides), makes it fit again.
TEST_F(WidgetWalkTest, ALabelFitsAgainWhenItsTextStyleOrParentsSizeChanges) {
  SceneObject& caption = panel.addChild("caption");
  caption.add<Box>().fill();
  auto& label = caption.add<Label>("Seven words that need some room here", 60);
  label.minSize = 10;
  auto fresh = [&] {
    // Fitted from nothing: a new label of the same settings on a box of the same size.
    SceneObject& probe = caption.addChild("probe");
    probe.add<Box>().fill();
    Label& copy = probe.add<Label>(label.text, label.fontSize);
    copy.minSize = label.minSize;
    copy.bold = label.bold;
    copy.richText = label.richText;
    const float size = copy.fittedSize();
    probe.destroy();
    rt.step(0);
    return size;
  };
  const float wide = label.fittedSize();
  EXPECT_EQ(wide, fresh());
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes{
      {"parent narrower", [&] { panel.get<Box>()->sizeDelta = {150, 300}; }},
      {"longer text", [&] { label.text += " and then some more words"; }},
      {"bold", [&] { label.bold = true; }},
      {"one tagged word", [&] { label.text = "<color=#FF0000>Redwords</color>"; }},
      {"tags counted as letters", [&] { label.richText = false; }},
      {"larger smallest size", [&] { label.minSize = 12; }},
      {"smaller font", [&] { label.fontSize = 11; }},
  };
  float last = wide;
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    const float now = label.fittedSize();
    EXPECT_NE(now, last);
    EXPECT_EQ(now, fresh());
    last = now;
  }
}

}  // namespace
}  // namespace mg
