#include <gtest/gtest.h>

#include "engine/ClipPlayer.h"
#include "engine/Motion.h"
#include "engine/Event.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "engine/TweenSet.h"
#include "engine/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "engine/ui/GridArranger.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapDispatcher.h"
#include "engine/ui/TapShield.h"

namespace mg {
namespace {

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    // The dispatcher sits on its own object, so a test can switch tap handling off without hiding
    // the canvas.
    dispatcher = &rt.createObject("InputDispatcher");
    dispatcher->add<TapDispatcher>();
    canvas = &rt.createObject("Canvas");
    canvas->add<Box>().fill();
  }
  // Builds a button centred at pos from the middle of its parent. The press counter is attached as
  // a scene listener, which removeAllListeners leaves in place, and it must stay alive as long as
  // the button can be pressed.
  PushButton& button(SceneObject& parent, const char* name, Vec2 pos, Vec2 size, int* presses) {
    SceneObject& o = parent.addChild(name);
    o.add<Box>().at({0.5f, 0.5f}, pos, size);
    o.add<Picture>();
    auto& b = o.add<PushButton>();
    b.addSceneListener([presses] { ++*presses; });
    return b;
  }
  Runtime rt;
  SceneObject* dispatcher;
  SceneObject* canvas;
};

TEST_F(WidgetTest, FadeIsLinearInVirtualTimeAndCallsBackOnce) {
  auto& pic = canvas->addChild("p").add<Picture>();
  rt.load();
  int done = 0;
  fadeTo(pic, 0.0f, 1.0, [&] { ++done; });
  rt.step(0.25);
  EXPECT_FLOAT_EQ(pic.alpha(), 0.75f);
  rt.step(0.75);
  EXPECT_FLOAT_EQ(pic.alpha(), 0.0f);
  EXPECT_EQ(done, 1);
  // A further step after the end shows that a finished tween is gone and does not call back again.
  rt.step(1);
  EXPECT_EQ(done, 1);
}

TEST_F(WidgetTest, TweenOnDestroyedWidgetDropsItsCallbackAndSwitchedOffWidgetsStillTween) {
  SceneObject& a = canvas->addChild("a");
  auto& pa = a.add<Picture>();
  SceneObject& b = canvas->addChild("b");
  auto& pb = b.add<Picture>();
  rt.load();
  int doneA = 0, doneB = 0;
  fadeTo(pa, 0.0f, 0.5, [&] { ++doneA; });
  fadeTo(pb, 0.0f, 0.5, [&] { ++doneB; });
  // From here on pa must not be touched, because its object goes away during the coming steps. pb
  // stays valid: its object is only switched off.
  a.destroy();
  b.setActive(false);
  rt.step(0.5);
  rt.step(0.5);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_FLOAT_EQ(pb.alpha(), 0.0f);
}

// The fades overlap on one alpha, and the shorter one still reports at 0.2 before the longer one
// at 0.4. Code can therefore use a tween to an unchanged value as a timer.
TEST_F(WidgetTest, LaterTweensDoNotCancelEarlierOnesOnTheSameProperty) {
  auto& pic = canvas->addChild("p").add<Picture>();
  rt.load();
  std::vector<int> done;
  fadeTo(pic, 0.0f, 0.2, [&] { done.push_back(1); });
  fadeTo(pic, 1.0f, 0.4, [&] { done.push_back(2); });  // a "hold": same value
  rt.step(0.2);
  rt.step(0.2);
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

TEST_F(WidgetTest, TapGoesToTopmostButtonAndVisualsWithoutButtonSwallow) {
  int under = 0, over = 0;
  button(*canvas, "under", {0, 0}, {200, 200}, &under);
  button(*canvas, "over", {50, 0}, {200, 200}, &over);  // later sibling: on top
  SceneObject& cover = canvas->addChild("cover");
  cover.add<Box>().at({0.5f, 0.5f}, {-300, 0}, {100, 100});
  cover.add<Picture>();  // catches taps, no button
  rt.load();
  // On the x axis "under" covers 440 to 640, "over" 490 to 690 and the cover 190 to 290. The taps
  // land at 620, 450 and 240.
  const Vec2 c{540, 960};
  rt.tap({c.x + 80, c.y});  // both buttons here
  rt.tap({c.x - 90, c.y});  // only "under"
  rt.tap({c.x - 300, c.y}); // the cover
  rt.step(0.016);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);
}

TEST_F(WidgetTest, NoTapsWhileDispatcherIsOffOrButtonNotInteractable) {
  int presses = 0;
  PushButton& b = button(*canvas, "b", {0, 0}, {200, 200}, &presses);
  rt.load();
  dispatcher->setActive(false);
  rt.tap({540, 960});
  // Each tap gets its own step while input is blocked. The final count of 1 shows that blocked
  // taps are dropped and not saved for later.
  rt.step(0.016);
  dispatcher->setActive(true);
  b.interactable = false;
  rt.tap({540, 960});
  rt.step(0.016);
  EXPECT_EQ(presses, 0);
  b.interactable = true;
  rt.tap({540, 960});
  rt.step(0.016);
  EXPECT_EQ(presses, 1);
}

// A raised shield: nothing in its subtree is pressed, and the tap does not fall through
// to what lies beneath; lowered, the same buttons take taps again.
TEST_F(WidgetTest, ShieldedSubtreeTakesNoTapsAndCoversWhatIsBeneath) {
  int beneath = 0, inside = 0, outside = 0;
  button(*canvas, "beneath", {0, 0}, {300, 300}, &beneath);
  SceneObject& window = canvas->addChild("window");
  window.add<Box>().at({0.5f, 0.5f}, {0, 0}, {400, 400});
  window.add<Picture>();
  SceneObject& panel = window.addChild("panel");
  panel.add<Box>().fill();
  button(panel, "inside", {0, 0}, {200, 200}, &inside);
  button(*canvas, "outside", {0, 500}, {200, 200}, &outside);
  rt.load();
  TapShield::set(window, true);
  EXPECT_TRUE(TapShield::covers(*panel.find("inside")));
  rt.tap({540, 960});        // the shielded button, over the one beneath
  rt.tap({540 + 150, 960});  // the shielded window's own picture
  rt.tap({540, 960 + 500});  // a button outside the window still works
  rt.step(0.016);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(beneath, 0);
  EXPECT_EQ(outside, 1);
  TapShield::set(window, false);
  EXPECT_FALSE(TapShield::covers(*panel.find("inside")));
  rt.tap({540, 960});
  rt.step(0.016);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(beneath, 0);
}

TEST_F(WidgetTest, TapsOutsideTheCanvasReachNothing) {
  int presses = 0;
  // Centred at 960 with a height of 2400, the button spans -240 to 2160. The taps at 1930 and -5
  // are inside it but outside the canvas; 1910 is inside both.
  button(*canvas, "tall", {0, 0}, {200, 2400}, &presses);  // reaches past the top and bottom
  rt.load();
  rt.tap({540, 1930});
  rt.tap({540, -5});
  rt.step(0.016);
  EXPECT_EQ(presses, 0);
  rt.tap({540, 1910});
  rt.step(0.016);
  EXPECT_EQ(presses, 1);
}

TEST_F(WidgetTest, DisabledButtonFadesItsContentsByItsOwnShareOnly) {
  int presses = 0;
  PushButton& outer = button(*canvas, "outer", {0, 0}, {400, 400}, &presses);
  PushButton& inner = button(outer.object(), "inner", {0, 0}, {100, 100}, &presses);
  auto& group = canvas->add<AlphaGroup>();
  group.alpha = 0.5f;
  outer.disabledAlpha = 0.4f;
  inner.disabledAlpha = 0.8f;
  rt.load();
  const Visual& innerPicture = *inner.object().get<Picture>();
  EXPECT_FLOAT_EQ(innerPicture.shownAlpha(), 0.5f);
  outer.interactable = false;  // the inner button is the nearest one: it still shows fully
  EXPECT_FLOAT_EQ(innerPicture.shownAlpha(), 0.5f);
  // Group 0.5 times the outer button's 0.4 gives 0.2.
  EXPECT_FLOAT_EQ(outer.object().get<Picture>()->shownAlpha(), 0.2f);
  inner.interactable = false;
  // Group 0.5 times the inner button's own 0.8 gives 0.4. Multiplying in the outer 0.4 as well
  // would give 0.16, so only the nearest button counts.
  EXPECT_FLOAT_EQ(innerPicture.shownAlpha(), 0.4f);
}

TEST_F(WidgetTest, CodeListenersGoScenesStay) {
  int scene = 0, code = 0;
  PushButton& b = button(*canvas, "b", {0, 0}, {100, 100}, &scene);
  rt.load();
  b.addListener([&] { ++code; });
  b.removeAllListeners();
  // click() presses the button directly, with no tap, dispatcher or step involved.
  b.click();
  EXPECT_EQ(scene, 1);
  EXPECT_EQ(code, 0);
}

// A list in a scroll area under a title button: ten rows of 100 with gaps of 20 in a
// 400-high view. Rows scrolled out of the view take no taps (the title beneath them gets
// its own), and the wheel moves the list wherever the pointer is inside the view, gaps
// between rows included.
class ScrollTest : public WidgetTest {
 protected:
  ScrollTest() {
    SceneObject& back = canvas->addChild("background");
    back.add<Box>().fill();
    back.add<Picture>();  // a window's background swallows taps
    button(*canvas, "title", {0, 300}, {600, 120}, &titlePresses);
    SceneObject& view = canvas->addChild("view");
    view.add<Box>().at({0.5f, 0.5f}, {0, 0}, {600, 400});
    area = &view.add<ScrollArea>();
    SceneObject& list = view.addChild("list");
    Box& box = list.add<Box>().at({0.5f, 1}, {0, 0}, {600, 1180});
    box.pivot = {0.5f, 1};
    auto& rows = list.add<GridArranger>();
    rows.cellSize = {600, 100};
    rows.spacing = {0, 20};
    rows.columns = 1;
    area->content = &box;
    for (int i = 0; i < 10; ++i) button(list, ("row-" + std::to_string(i)).c_str(), {0, 0}, {600, 100}, &rowPresses[i]);
    rt.load();
    rt.step(0.016);
  }
  Rect rowRect(int i) { return canvas->find("row-" + std::to_string(i))->get<Box>()->worldRect(); }
  float offset() const { return area->content->anchoredPosition.y; }
  ScrollArea* area = nullptr;
  int titlePresses = 0;
  int rowPresses[10] = {};
};

TEST_F(ScrollTest, RowsScrolledOutOfTheViewTakeNoTaps) {
  const Vec2 onTitle{540, 1260};
  rt.scroll({540, 960}, 240);  // rows 0 and 1 leave the view upwards, over the title
  rt.step(0.016);
  ASSERT_TRUE(rowRect(1).contains(onTitle)) << "the fixture puts a hidden row over the title";
  rt.tap(onTitle);
  rt.step(0.016);
  EXPECT_EQ(titlePresses, 1);
  EXPECT_EQ(rowPresses[1], 0);
  EXPECT_EQ(rt.hitTest(onTitle), canvas->find("title"));
  // A row in view still takes its tap.
  rt.tap(rowRect(3).centre());
  rt.step(0.016);
  EXPECT_EQ(rowPresses[3], 1);
}

TEST_F(ScrollTest, WheelMovesTheListFromAGapAndAfterTheEnd) {
  rt.scroll({540, 960}, 10000);  // to the end
  rt.step(0.016);
  const float end = offset();
  EXPECT_FLOAT_EQ(end, 1180 - 400);
  rt.scroll({540, 960}, 500);  // past the end: stays there
  rt.step(0.016);
  EXPECT_FLOAT_EQ(offset(), end);
  // The pointer between two rows, or below the last row's view, still moves the list back.
  const float gapY = rowRect(7).y - 10;
  ASSERT_FALSE(rowRect(8).contains({540, gapY}));
  rt.scroll({540, gapY}, -100);
  rt.step(0.016);
  EXPECT_FLOAT_EQ(offset(), end - 100);
  rt.scroll({540, 762}, -100);  // the view's bottom edge
  rt.step(0.016);
  EXPECT_FLOAT_EQ(offset(), end - 200);
  // Outside the view the wheel moves nothing.
  rt.scroll({540, 1260}, -100);
  rt.step(0.016);
  EXPECT_FLOAT_EQ(offset(), end - 200);
}

TEST_F(WidgetTest, GridArrangerPlacesRowsFirstFromTopLeft) {
  SceneObject& grid = canvas->addChild("grid");
  grid.add<Box>().at({0.5f, 0.5f}, {0, 0}, {330, 330});
  auto& g = grid.add<GridArranger>();
  g.cellSize = {100, 100};
  g.spacing = {10, 10};
  g.columns = 3;
  // Child i goes to column i % 3 and row i / 3, and cells are 100 + 10 apart. Child 4 is in column
  // 1, row 1, so its centre is at 50 + 110 = 160 to the right of and below the grid's top left
  // corner.
  for (int i = 0; i < 5; ++i) grid.addChild("c" + std::to_string(i)).add<Box>();
  rt.load();
  rt.step(0.016);
  EXPECT_EQ(grid.child(0).get<Box>()->anchoredPosition, (Vec2{50, -50}));
  EXPECT_EQ(grid.child(2).get<Box>()->anchoredPosition, (Vec2{270, -50}));
  EXPECT_EQ(grid.child(4).get<Box>()->anchoredPosition, (Vec2{160, -160}));
  // The grid's left edge is 540 - 165 = 375 and its top is 960 + 165. A rectangle starts at its
  // lower left corner, so child 4 begins 110 to the right and 210 below the top.
  EXPECT_EQ(grid.child(4).get<Box>()->worldRect(), (Rect{375 + 110, 960 + 165 - 210, 100, 100}));
}

TEST_F(WidgetTest, ScaledParentScalesChildRects) {
  SceneObject& p = canvas->addChild("p");
  auto& pb = p.add<Box>().at({0.5f, 0.5f}, {0, 0}, {200, 200});
  pb.scale = {0.5f, 0.5f};
  p.addChild("c").add<Box>().fill();
  rt.load();
  // The parent's 200 units shrink to 100 around (540, 960), so the filling child starts at 490 and
  // 910.
  EXPECT_EQ(p.child(0).get<Box>()->worldRect(), (Rect{490, 910, 100, 100}));
}

TEST_F(WidgetTest, ClipPlayerSwitchedOffStopsItsClip) {
  SceneObject& o = canvas->addChild("o");
  auto& box = o.add<Box>();
  auto& clips = o.add<ClipPlayer>();
  clips.addClip("Pulse", {{{ClipStep::Property::Scale, {1, 1}, {2, 2}, 0, 1.0}}, false});
  rt.load();
  clips.trigger("Pulse");
  rt.step(0.5);
  EXPECT_FLOAT_EQ(box.scale.x, 1.5f);
  // Halfway from 1 to 2 the scale is 1.5. Switching the player off freezes that value; it neither
  // jumps to the end nor returns to the start.
  clips.setEnabled(false);
  rt.step(0.5);
  EXPECT_FLOAT_EQ(box.scale.x, 1.5f);
  clips.trigger("Pulse");  // stays stopped while off
  rt.step(0.5);
  EXPECT_FLOAT_EQ(box.scale.x, 1.5f);
  EXPECT_EQ(clips.lastPlayed(), "Pulse");
}

// A loop's value depends only on the time since it started, however the frames fall (a
// front end that shows the loop by itself plays long frames): a pulse up over 0.3 s and
// down over 0.3 s, played in frames of 1/60 s and in frames of 0.7 s, stands alike at
// each moment; calm motion chosen while it runs rests it at its end and stops it.
TEST_F(WidgetTest, LoopingClipFollowsTheTimeSinceItStartedAndRestsWhenMotionCalms) {
  SceneObject& o = canvas->addChild("o");
  auto& box = o.add<Box>();
  auto& clips = o.add<ClipPlayer>();
  clips.addClip("Pulse", {{{ClipStep::Property::Scale, {1, 1}, {1.6f, 1.6f}, 0, 0.3},
                           {ClipStep::Property::Scale, {1.6f, 1.6f}, {1, 1}, 0.3, 0.3}},
                          true});
  rt.load();
  clips.play("Pulse");
  ASSERT_NE(clips.loopPlaying(), nullptr);
  const double start = rt.time();
  struct Case {
    double at;  // seconds after the start
    float scale;
  };
  const Case cases[] = {{0.7, 1.2f}, {1.4, 1.4f}, {2.1, 1.6f}, {2.8, 1.4f}, {4.5, 1.6f}, {6.0, 1.0f}};
  for (const Case& c : cases) {
    while (rt.time() - start + 0.7 <= c.at + 1e-9) rt.step(0.7);
    rt.step(c.at - (rt.time() - start));
    EXPECT_NEAR(box.scale.x, c.scale, 1e-4) << "long frames, " << c.at << " s in";
  }
  clips.stop();
  clips.play("Pulse");
  const double again = rt.time();
  for (int i = 0; i < 4.5 * 60; ++i) rt.step(1.0 / 60);
  EXPECT_NEAR(rt.time() - again, 4.5, 1e-9);
  EXPECT_NEAR(box.scale.x, 1.6f, 1e-3) << "frames of 1/60 s drift from the start";
  EXPECT_EQ(rt.tweens().endingCount(), 0u);
  motion::setChoice(true);
  rt.step(0.1);
  motion::setChoice(std::nullopt);
  EXPECT_FLOAT_EQ(box.scale.x, 1.0f);
  EXPECT_EQ(clips.loopPlaying(), nullptr);
  EXPECT_EQ(rt.tweens().count(), 0u);
}

TEST(EventTest, CallbackLeavingOrJoiningDuringRaiseDoesNotBreakIt) {
  Event<int> e;
  std::vector<std::string> calls;
  // Captured by reference because the first callback is added before this id exists; it is filled
  // in by the second add, ahead of the raise.
  int second = 0;
  e.add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.remove(second);                                           // leaves before its turn: skipped
    e.add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // joins: next raise
  });
  second = e.add([&](int) { calls.push_back("second"); });
  e.add([&](int v) { calls.push_back("third " + std::to_string(v)); });
  e.raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
  // The first, third and late callbacks remain; only the second was removed.
  EXPECT_EQ(e.count(), 3u);
}

TEST(EventTest, LinkLeavesWhenReset) {
  Event<> e;
  int n = 0;
  {
    // The link owns the registration, so leaving the scope takes the callback off the event and
    // the second raise reaches nobody.
    EventLink link(e, [&] { ++n; });
    e.raise();
  }
  e.raise();
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(e.empty());
}

class Manager : public Singleton<Manager> {
 public:
  std::string_view className() const override { return "Manager"; }
};

TEST(SingletonTest, LazyLookupRegistrationAndSecondInstanceDestroyed) {
  Runtime rt;
  SceneObject& off = rt.createObject("off");
  off.setActive(false);
  Manager& hidden = off.add<Manager>();
  rt.load();
  // Not found on a switched-off object: a "Controller" is made.
  Manager& m = Manager::Instance();
  // The lookup skips the switched-off instance, so two Manager components exist here and the new
  // one is the one in use.
  EXPECT_NE(&m, &hidden);
  EXPECT_EQ(m.object().name(), "Controller");
  SceneObject& dup = rt.createObject("dup");
  dup.add<Manager>();  // a second instance destroys its whole object
  // The duplicate is marked as destroyed as soon as it is added, without waiting for a step, and
  // the first instance stays in charge.
  EXPECT_TRUE(dup.destroyed());
  EXPECT_EQ(&Manager::Instance(), &m);
}

}  // namespace
}  // namespace mg
