// A finger on a button shows it pressed in the very next frame, through the front end's
// real pointer path, and the pixels say so; lifting taps as before, and a drag, a scroll, a
// cancel let go of it without a tap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/SoftwarePainter.h"
#include "driver/FrontEnd.h"
#include "engine/CalendarTime.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapDispatcher.h"

namespace mg::app {
namespace {

constexpr double kFrame = 1.0 / 60;
const Color kFace = Color::rgb(0x2684F0);

// A screen of its own: a button with a label, a locked one, and a list that scrolls with a
// button in it, on a window wider than the canvas (so pixels and canvas units differ).
class PressedLook : public ::testing::Test {
 protected:
  PressedLook() {
    Log::setQuiet(true);
    FrontEnd::Options o;
    o.seed = 1;
    o.assets = MINDGRID_SOURCE_ASSETS;
    core = std::make_unique<FrontEnd>(platform, o);
    core->setPainter(&painter);
    core->setScreen(kWidth, kHeight);
    SceneObject& canvas = screen.createObject("canvas");
    canvas.add<Box>().fill();
    canvas.add<TapDispatcher>();
    button = &makeButton(canvas, "button", {0.5f, 0.5f}, {0, 500}, [this] { ++clicks; });
    button->object().addChild("Caption").add<Box>().fill();
    button->object().child(0).add<Label>("GO");
    locked = &makeButton(canvas, "locked", {0.5f, 0.5f}, {0, 150}, [this] { ++clicks; });
    locked->interactable = false;
    SceneObject& list = canvas.addChild("list");
    list.add<Box>().at({0.5f, 0.5f}, {0, -450}, {600, 500});
    auto& area = list.add<ScrollArea>();
    SceneObject& content = list.addChild("content");
    Box& c = content.add<Box>().at({0.5f, 1}, {0, 0}, {600, 1500});
    c.pivot = {0.5f, 1};
    area.content = &c;
    row = &makeButton(content, "row", {0.5f, 1}, {0, -150}, [this] { ++clicks; });
    screen.load();
    core->show(&screen);
    play(0.1);
  }
  ~PressedLook() override {
    core->show(nullptr);
    core.reset();
    Log::setQuiet(false);
  }

  PushButton& makeButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 at, std::function<void()> fn) {
    SceneObject& o = parent.addChild(name);
    o.add<Box>().at(anchor, at, {400, 200});
    o.add<Picture>(kFace, 20);
    auto& b = o.add<PushButton>();
    b.addSceneListener(std::move(fn));
    return b;
  }

  void play(double seconds) {
    for (double end = now + seconds - 1e-9; now < end;) core->wake(now += kFrame);
  }
  // One wake a display frame later; its answer.
  double frame() { return core->wake(now += kFrame); }
  // Screen pixels of a point of the button's face, off its caption: a quarter in from its left.
  Vec2 pixelsOf(const PushButton& b) const {
    const Rect r = b.object().get<Box>()->worldRect();
    const PixelRect p = core->viewport().toPixels({r.x + r.w / 8, r.y + r.h / 2, 0, 0});
    return {p.x, p.y};
  }
  Color shown(const PushButton& b) const {
    const Vec2 p = pixelsOf(b);
    return painter.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  void press(FrontEnd::Press how, const PushButton& b, Vec2 moveBy = {}) {
    const float unit = core->viewport().scale;
    const Vec2 p = pixelsOf(b);
    core->pointer(how, {p.x + moveBy.x * unit, p.y - moveBy.y * unit});
  }
  static bool darker(const Color& a, const Color& b) { return a.r < b.r && a.g < b.g && a.b < b.b; }

  static constexpr int kWidth = 800, kHeight = 600;
  FakePlatform platform;
  SoftwarePainter painter{kWidth, kHeight, nullptr};
  std::unique_ptr<FrontEnd> core;
  Runtime screen;
  PushButton* button = nullptr;
  PushButton* locked = nullptr;
  PushButton* row = nullptr;
  int clicks = 0;
  double now = 100;
};

// The frame after the finger lands draws the button darker, and the game idles again
// while it is held; however the press ends, the frame after draws the button as it was,
// and only a lift within the drag threshold taps, once.
TEST_F(PressedLook, AHeldButtonIsDrawnPressedUntilTheFingerLiftsSlidesOffOrIsCancelled) {
  const Color rest = shown(*button);
  const float slideOff = FrontEnd::kDragThreshold + 6;
  const struct {
    const char* how;
    std::function<void()> end;
    int clicks;
  } cases[] = {
      {"lifts", [&] { press(FrontEnd::Press::Up, *button); }, 1},
      {"lifts after a slide within the threshold",
       [&] {
         press(FrontEnd::Press::Move, *button, {FrontEnd::kDragThreshold - 6, 0});
         frame();
         EXPECT_TRUE(darker(shown(*button), rest)) << "still held";
         press(FrontEnd::Press::Up, *button, {FrontEnd::kDragThreshold - 6, 0});
       },
       1},
      {"slides off",
       [&] {
         press(FrontEnd::Press::Move, *button, {slideOff, 0});
         frame();
         EXPECT_EQ(shown(*button), rest) << "let go before the finger lifts";
         press(FrontEnd::Press::Up, *button, {slideOff, 0});
       },
       0},
      {"is cancelled", [&] { press(FrontEnd::Press::Cancel, *button); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    clicks = 0;
    press(FrontEnd::Press::Down, *button);
    EXPECT_EQ(frame(), FrontEnd::kIdle);
    EXPECT_TRUE(darker(shown(*button), rest));
    c.end();
    frame();
    EXPECT_EQ(shown(*button), rest);
    EXPECT_EQ(clicks, c.clicks);
    play(0.1);
  }
}

// A locked button keeps its look under a finger and taps nothing; a list that starts to
// scroll under the finger lets go of the entry it landed on.
TEST_F(PressedLook, NoPressedLookWhereATapWouldNotAct) {
  const Color lockedRest = shown(*locked);
  press(FrontEnd::Press::Down, *locked);
  frame();
  EXPECT_EQ(shown(*locked), lockedRest);
  press(FrontEnd::Press::Up, *locked);
  frame();
  EXPECT_EQ(clicks, 0);

  const Color rowRest = shown(*row);
  const float top = row->object().get<Box>()->worldRect().y;
  press(FrontEnd::Press::Down, *row);
  frame();
  EXPECT_TRUE(darker(shown(*row), rowRest));
  press(FrontEnd::Press::Move, *row, {0, 120});
  frame();
  ASSERT_GT(row->object().get<Box>()->worldRect().y, top) << "the list scrolled";
  EXPECT_EQ(shown(*row), rowRest);
  press(FrontEnd::Press::Up, *row, {0, 120});
  frame();
  EXPECT_EQ(clicks, 0);
}

// The press never sticks to a button: switched off while held and shown again, it has its
// own colours; a colour the game gives it while held stays after the finger lifts.
TEST_F(PressedLook, APressedButtonGetsItsOwnColoursBack) {
  const Color rest = shown(*button);
  press(FrontEnd::Press::Down, *button);
  frame();
  button->object().setActive(false);
  core->wake(now += kFrame, true);
  button->object().setActive(true);
  core->wake(now += kFrame, true);
  EXPECT_EQ(shown(*button), rest);
  press(FrontEnd::Press::Up, *button);
  frame();
  EXPECT_EQ(clicks, 1) << "a tap still taps";

  press(FrontEnd::Press::Down, *button);
  frame();
  const Color green = Color::rgb(0x21A06E);
  button->object().get<Picture>()->color = green;
  press(FrontEnd::Press::Up, *button);
  frame();
  const Color drawn = shown(*button);
  EXPECT_NEAR(drawn.r, green.r, 1.0 / 255);
  EXPECT_NEAR(drawn.g, green.g, 1.0 / 255);
  EXPECT_NEAR(drawn.b, green.b, 1.0 / 255);
}

}  // namespace
}  // namespace mg::app
