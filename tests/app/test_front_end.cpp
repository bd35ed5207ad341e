#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/SoftwarePainter.h"
#include "driver/FrontEnd.h"
#include "engine/CalendarTime.h"
#include "engine/Component.h"
#include "engine/FakePlatform.h"
#include "engine/MemoryStore.h"
#include "engine/ui/Box.h"
#include "localization/LocalizationManager.h"
#include "services/AdNetwork.h"
#include "services/SimulatedAdNetwork.h"

namespace mg::app {
namespace {

constexpr double kFrame = 1.0 / 60;

// Rings when its delayed call comes due; runs a sequence of frame waits while asked to.
struct Alarm : Component {
  std::vector<double> rang;
  bool animate = false;
  void Ring() { rang.push_back(runtime().time()); }
  Sequence Animate() {
    while (animate) co_await nextFrame();
  }
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable().call("Ring", &Alarm::Ring).sequence("Animate", &Alarm::Animate);
    return t;
  }
};

// A store that tells which keys were written while `log` is set.
struct Store : MemoryStore {
  std::vector<std::string>* log = nullptr;
  void setString(const std::string& key, const std::string& value) override {
    if (log) log->push_back(key);
    MemoryStore::setString(key, value);
  }
};

FrontEnd::Options options() {
  FrontEnd::Options o;
  o.seed = 42;
  o.assets = MINDGRID_SOURCE_ASSETS;
  return o;
}

class FrontEndTest : public ::testing::Test {
 protected:
  FrontEndTest() {
    platform.setClockLocal(*parseIso("2024-03-04T10:00:00"));
    core = std::make_unique<FrontEnd>(platform, options());
    if (fonts) core->setMeasurer(std::make_unique<FontTextMeasurer>(*fonts));
    core->setPainter(&painter);
    core->onDrawn = [this](const std::vector<PixelRect>& areas) { drawn.push_back(areas); };
    core->setScreen(kWidth, kHeight);
  }

  void startGame(bool simulatedAds = false) {
    auto s = std::make_unique<Store>();
    store = s.get();
    ServiceChoice services;
    services.simulatedAds = simulatedAds;
    core->start({std::move(s), nullptr, std::move(services)});
  }
  // Wakes once a display frame for that long.
  void play(double seconds) {
    for (double end = now + seconds - 1e-9; now < end;) core->wake(now += kFrame);
  }
  // The centre of a widget of the game, in screen pixels.
  Vec2 pixelsOf(const char* name) {
    SceneObject* o = core->shown()->findObject(name);
    EXPECT_NE(o, nullptr) << name;
    const PixelRect r = core->viewport().toPixels(o->get<Box>()->worldRect());
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  std::string language() { return LocalizationManager::Instance().getCurrentLanguageCode(); }

  // A window wider than the canvas: bars at the sides, so pixels and canvas units differ.
  static constexpr int kWidth = 800, kHeight = 600;
  FakePlatform platform;
  std::unique_ptr<FontLibrary> fonts = FontLibrary::openForAssets(MINDGRID_SOURCE_ASSETS);
  SoftwarePainter painter{kWidth, kHeight, fonts.get()};
  std::unique_ptr<FrontEnd> core;
  Store* store = nullptr;
  std::vector<std::vector<PixelRect>> drawn;
  double now = 1000;
};

// The answer to each wake is the wait until the next thing due: a delayed call's delay,
// nothing (idle) once it has run, the next display frame while a sequence waits for frames.
// A wake with nothing due plays no frame; after a sleep the frame steps straight to the due
// moment; a stall is not played as one huge frame, but the device clock still keeps up.
TEST_F(FrontEndTest, WakeStepsOnlyWhenSomethingIsDueAndAnswersTheWaitUntilTheNext) {
  Runtime screen;
  Alarm& alarm = screen.createObject("alarm").add<Alarm>();
  screen.load();
  alarm.callLater("Ring", 2);
  core->show(&screen);
  const struct {
    double at;        // seconds after the first wake
    double timeAfter;  // the screen's virtual time after it
    double answer;
  } wakes[] = {{0, 0, 2}, {0.5, 0, 1.5}, {1.25, 0, 0.75}, {2, 2, FrontEnd::kIdle}, {3, 2, FrontEnd::kIdle}};
  const double t0 = now;
  for (const auto& w : wakes) {
    SCOPED_TRACE(w.at);
    EXPECT_DOUBLE_EQ(core->wake(t0 + w.at), w.answer);
    EXPECT_DOUBLE_EQ(screen.time(), w.timeAfter);
  }
  EXPECT_EQ(alarm.rang, std::vector<double>{2});

  // Due in 0.05 s, woken 6 s after the last frame: one frame of at most 0.1 s; the rest of
  // that time moves the device clock.
  alarm.callLater("Ring", 0.05);
  const int64_t clockBefore = platform.utcNowTicks();
  EXPECT_DOUBLE_EQ(core->wake(t0 + 8), FrontEnd::kIdle);
  EXPECT_DOUBLE_EQ(screen.time(), 2 + FrontEnd::kMaxFrame);
  EXPECT_EQ(alarm.rang.size(), 2u);
  EXPECT_EQ(platform.utcNowTicks() - clockBefore, 6 * kTicksPerSecond);

  alarm.animate = true;
  alarm.startSequence("Animate");
  EXPECT_EQ(core->wake(t0 + 8 + kFrame), 0);
  EXPECT_EQ(core->wake(t0 + 8 + 2 * kFrame), 0);
  alarm.animate = false;
  core->wake(t0 + 8 + 3 * kFrame);
  EXPECT_DOUBLE_EQ(core->wake(t0 + 8 + 4 * kFrame), FrontEnd::kIdle);
  core->show(nullptr);
}

// The device clock moves on by the time away before the game hears of the return, so 13 s
// away starts a new session and 5 s does not; no frame plays in the background.
TEST_F(FrontEndTest, AReturnFromTheBackgroundSeesTheTimeAway) {
  startGame();
  play(2);
  const struct {
    double away;
    bool newSession;
  } cases[] = {{13, true}, {5, false}, {10, true}, {600, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    const int before = store->getInt("sessionCount");
    EXPECT_TRUE(core->setPaused(true, now));
    EXPECT_FALSE(core->setPaused(true, now));
    const double t = core->session().runtime().time();
    core->wake(now += c.away / 2);
    EXPECT_DOUBLE_EQ(core->wake(now += c.away / 2), FrontEnd::kIdle);
    EXPECT_EQ(core->session().runtime().time(), t);
    EXPECT_TRUE(core->setPaused(false, now));
    play(1.5);
    EXPECT_EQ(store->getInt("sessionCount"), before + (c.newSession ? 1 : 0));
  }
}

// Presses in screen pixels reach the canvas through the letterboxed viewport: one that
// moves past the drag threshold picks nothing, one that stays within it taps.
TEST_F(FrontEndTest, APressTapsWhereTheScreenShowsTheWidgetUnlessItBecameADrag) {
  startGame();
  play(1);
  ASSERT_EQ(language(), "EN");
  const Vec2 deutsch = pixelsOf("btn-Deutsch");
  const float unit = core->viewport().scale;  // pixels per canvas unit
  const struct {
    float moved;  // canvas units
    const char* lang;
  } presses[] = {{FrontEnd::kDragThreshold + 6, "EN"}, {FrontEnd::kDragThreshold - 6, "DE"}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.moved);
    const Vec2 to{deutsch.x, deutsch.y + p.moved * unit};
    core->pointer(FrontEnd::Press::Down, deutsch, 1);
    core->pointer(FrontEnd::Press::Move, to, 1);
    core->pointer(FrontEnd::Press::Up, to, 1);
    play(0.5);
    EXPECT_EQ(language(), p.lang);
  }
  // A press cut short by the app leaving never taps, and its button is not left pressed.
  const Vec2 english = pixelsOf("btn-English");
  auto face = [&] { return painter.pixel(static_cast<int>(english.x) - 60, static_cast<int>(english.y)); };
  const Color rest = face();
  core->pointer(FrontEnd::Press::Down, english);
  play(kFrame);
  EXPECT_NE(face(), rest);
  core->setPaused(true, now);
  core->setPaused(false, now);
  play(kFrame);
  EXPECT_EQ(face(), rest);
  core->pointer(FrontEnd::Press::Up, english);
  play(0.5);
  EXPECT_EQ(language(), "DE");
}

// New words everywhere: the frame after a change of language is drawn whole, where a
// frame with nothing new draws nothing.
TEST_F(FrontEndTest, ALanguageChangeDrawsTheNextFrameWhole) {
  startGame();
  play(1);
  drawn.clear();
  core->wake(now += kFrame, true);
  LocalizationManager::OnLanguageChangedEvent.raise("DE");
  core->wake(now += kFrame, true);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(drawn[0].empty());
  ASSERT_EQ(drawn[1].size(), 1u);
  const PixelRect whole = drawn[1].front();
  EXPECT_EQ(std::vector<float>({whole.x, whole.y, whole.w, whole.h}), std::vector<float>({0, 0, kWidth, kHeight}));
}

// Going away runs the quit hooks once (not again after the driver's quit) and leaves no
// service, platform or random source of this game installed.
TEST_F(FrontEndTest, TheCoreRunsTheQuitOnceAndTakesDownWhatItInstalled) {
  for (bool quitFirst : {false, true}) {
    SCOPED_TRACE(quitFirst);
    if (!core) {
      core = std::make_unique<FrontEnd>(platform, options());
      core->setScreen(kWidth, kHeight);
    }
    startGame(true);
    play(0.5);
    EXPECT_NE(dynamic_cast<SimulatedAdNetwork*>(&AdNetwork::current()), nullptr);
    EXPECT_EQ(&Platform::current(), &platform);
    if (quitFirst) core->session().quit();
    std::vector<std::string> writes;
    store->log = &writes;
    core.reset();
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "lastAccessedDate"), quitFirst ? 0 : 1);
    EXPECT_EQ(dynamic_cast<SimulatedAdNetwork*>(&AdNetwork::current()), nullptr);
    EXPECT_NE(&Platform::current(), &platform);
  }
}

}  // namespace
}  // namespace mg::app
