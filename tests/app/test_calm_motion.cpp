// Calm motion: decoration rests and the screen is drawn only when something it shows
// changes; the tweens still end when they would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SoftwarePainter.h"
#include "driver/FrontEnd.h"
#include "economy/DailyBonus.h"
#include "engine/CalendarTime.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Motion.h"
#include "engine/Tweens.h"
#include "engine/ui/Box.h"
#include "shell/UIExtentions.h"

namespace mg::app {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Frames {
  int drawn = 0, changed = 0, drawnUnchanged = 0;
};

class CalmMotionTest : public ::testing::Test {
 protected:
  ~CalmMotionTest() override {
    core.reset();
    motion::setChoice(std::nullopt);
    motion::setSystemReduced(false);
    Log::setQuiet(false);
  }
  // The bonus popup after a plain claim: the countdown to the next day shows under the
  // doubled claim's attention pulse. Then `seconds` of frames are watched.
  Frames watchBonus(std::optional<int> storedChoice, double seconds) {
    Log::setQuiet(true);
    platform.setClockLocal(*parseIso("2024-03-04T10:00:30"));
    FrontEnd::Options o;
    o.seed = 42;
    o.assets = MINDGRID_SOURCE_ASSETS;
    core = std::make_unique<FrontEnd>(platform, o);
    painter = std::make_unique<SoftwarePainter>(270, 480, nullptr);
    core->setPainter(painter.get());
    bool drew = false;
    core->onDrawn = [&](const std::vector<PixelRect>& areas) { drew = drew || !areas.empty(); };
    core->setScreen(270, 480);
    auto s = std::make_unique<MemoryStore>();
    s->setInt("SelectLanguage", 1);
    s->setInt("DailyBonusFirstOpen", 1);
    s->setString("currentLangCode", "EN");
    if (storedChoice) s->setInt("reducedMotion", *storedChoice);
    core->start({std::move(s), nullptr, {}});
    play(1);
    SceneObject* popup = core->session().windows().dailyBonusPopup;
    UIExtentions::Activate(popup);
    play(1);
    SceneObject* claim = popup->find("btnClaim");
    core->session().runtime().tap(claim->get<Box>()->worldRect().centre());
    core->poke();
    play(3);
    const Label* countdown = popup->get<DailyBonus>()->nextBonus;
    EXPECT_TRUE(countdown->object().activeInHierarchy());
    Frames f;
    std::string shown = countdown->text;
    for (double end = now + seconds - 1e-9; now < end;) {
      drew = false;
      core->wake(now += kFrame);
      const bool changed = countdown->text != shown;
      shown = countdown->text;
      f.drawn += drew;
      f.changed += changed;
      f.drawnUnchanged += drew && !changed;
    }
    return f;
  }
  void play(double seconds) {
    for (double end = now + seconds - 1e-9; now < end;) core->wake(now += kFrame);
  }

  FakePlatform platform;
  std::unique_ptr<FrontEnd> core;
  std::unique_ptr<SoftwarePainter> painter;
  double now = 0;
};

TEST_F(CalmMotionTest, TheBonusWindowDrawsOnlyWhenItsCountdownChanges) {
  const Frames calm = watchBonus(1, 130);
  EXPECT_EQ(calm.changed, 2);  // two minutes passed
  EXPECT_EQ(calm.drawn, calm.changed);
  EXPECT_EQ(calm.drawnUnchanged, 0);
}

TEST_F(CalmMotionTest, WithoutItThePulseDrawsAllTheTime) {
  const Frames lively = watchBonus(std::nullopt, 5);
  EXPECT_GT(lively.drawnUnchanged, 100);
}

TEST_F(CalmMotionTest, TheSystemsWishHoldsUnlessThePlayerChoseOtherwise) {
  motion::setSystemReduced(true);
  EXPECT_EQ(watchBonus(std::nullopt, 5).drawnUnchanged, 0);
  core.reset();
  EXPECT_GT(watchBonus(0, 5).drawnUnchanged, 100);
}

// A calm fade shows within a tenth of a second and still ends on time; a movement rests
// at its end at once.
TEST(CalmTweens, ShowQuicklyAndEndOnTime) {
  motion::setChoice(true);
  EXPECT_FLOAT_EQ(motion::fadeProgress(0.05f, 1.0), 0.5f);
  EXPECT_FLOAT_EQ(motion::fadeProgress(0.2f, 1.0), 1.0f);
  EXPECT_FLOAT_EQ(motion::fadeProgress(0.5f, 0.05), 0.5f);  // already quick
  motion::setChoice(false);
  EXPECT_FLOAT_EQ(motion::fadeProgress(0.05f, 1.0), 0.05f);
  motion::setChoice(std::nullopt);
}

}  // namespace
}  // namespace mg::app
