/*
 * Checks small shell components and the list helpers in UIExtentions, each on objects the test
 * builds itself in a freshly started game. The component tests set their inputs first, run frames
 * so the component can act, then read the result from the object or the recorded sounds. The
 * helper tests call static functions directly, and the shuffle is judged by statistics over many
 * runs.
 */
#include <map>

#include "audio/AudioController.h"
#include "engine/ClipPlayer.h"
#include "engine/ui/Layer.h"
#include "engine/ui/PushButton.h"
#include "audio/ButtonAnimation.h"
#include "shell/CanvasScaleSetter.h"
#include "shell/DespawnParticle.h"
#include "shell/UIExtentions.h"
#include "tests/game/shell/ShellFixture.h"

namespace mg {
namespace {

using ShellWidgets = ShellFixture;

TEST_F(ShellWidgets, CanvasScaleSetterMatchesTheWidthOnlyOnTallScreens) {
  startReturning();
  const std::pair<float, float> cases[] = {{2340.f / 1080.f, 0.0f}, {1920.f / 1080.f, 0.5f}};
  for (const auto& [aspect, wantMatch] : cases) {
    SCOPED_TRACE(aspect);
    SceneObject& canvas = runtime.createObject("TestCanvas");
    auto& layer = canvas.add<Layer>();
    // Starting at 0.5 means the tall case (2340/1080, about 2.17) must actively change the value
    // to 0, while 1920/1080 (about 1.78) must end at 0.5.
    layer.matchWidthOrHeight = 0.5f;
    canvas.add<CanvasScaleSetter>();
    ui().screenAspect = aspect;
    frames(1);
    EXPECT_EQ(layer.matchWidthOrHeight, wantMatch);
    canvas.destroy();
  }
}

// The press animation only on buttons with a clip player that were pressable at start;
// the click sound on every click.
TEST_F(ShellWidgets, ButtonAnimationPressAndClick) {
  startReturning();
  AudioController::Instance().btnPress = SoundRef{"Sounds/test-click", {}};
  struct Case {
    const char* what;
    bool withClips, interactable;
    bool wantAnimate, wantClipsOn;
  };
  const Case cases[] = {
      {"animated", true, true, true, true},
      {"not pressable at start", true, false, true, false},
      {"no clip player", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& o = runtime.createObject("TestButton");
    auto& button = o.add<PushButton>();
    // Set before the first frame because the component judges pressability at its start; making
    // the button pressable later does not turn the clip player back on.
    button.interactable = c.interactable;
    ClipPlayer* clips = c.withClips ? &o.add<ClipPlayer>() : nullptr;
    auto& anim = o.add<ButtonAnimation>();
    frames(1);
    EXPECT_EQ(anim.doAnimate, c.wantAnimate);
    if (clips) {
      EXPECT_EQ(clips->enabled(), c.wantClipsOn);
    }
    button.interactable = true;
    const size_t before = audio.oneShots.size();
    button.click();
    ASSERT_EQ(audio.oneShots.size(), before + 1);
    EXPECT_EQ(audio.oneShots.back().clip, "Sounds/test-click");
    if (clips && c.wantClipsOn) {
      EXPECT_EQ(clips->lastPlayed(), "Press");
    }
    o.destroy();
    frames(1);
  }
}

TEST_F(ShellWidgets, DespawnParticleSwitchesOffOnceAfterItsDelay) {
  startReturning();
  SceneObject& effect = runtime.createObject("Effect");
  effect.setActive(false);
  auto& particle = effect.add<DespawnParticle>();
  particle.despawnDelay = 0.5f;
  effect.setActive(true);
  step(0.2);
  // Off and on again at 0.2 s must not restart the delay: 12 frames, then 17, make 29/60 = 0.483
  // s, and the 30th frame reaches 0.5 s from the first activation.
  effect.setActive(false);
  effect.setActive(true);  // still pending: nothing new scheduled
  frames(17);              // 0.483 s
  EXPECT_TRUE(effect.activeSelf());
  frames(1);  // 0.5 s
  EXPECT_FALSE(effect.activeSelf());
}

TEST_F(ShellWidgets, ShuffleSwapsTwoHalfTheTimeAndKeepsTheElements) {
  startReturning();
  std::vector<int> none;
  std::vector<int> one{7};
  UIExtentions::Shuffle(none);
  UIExtentions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});

  int swapped = 0;
  const int trials = 4000;
  for (int i = 0; i < trials; ++i) {
    std::vector<int> two{1, 2};
    UIExtentions::Shuffle(two);
    swapped += two[0] == 2;
  }
  // With 4000 fair trials the standard deviation is about 0.008, so 0.04 allows roughly five of
  // them and a chance failure is very rare.
  EXPECT_NEAR(swapped / static_cast<double>(trials), 0.5, 0.04);

  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 600; ++i) {
    std::vector<int> three{1, 2, 3};
    UIExtentions::Shuffle(three);
    ++seen[three];
  }
  // Three elements have 3! = 6 orders, about 100 hits each in 600 runs; a seventh key would mean
  // an element was lost or duplicated.
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(ShellWidgets, ClearAllChildDestroysEveryChildAtTheEndOfTheFrame) {
  startReturning();
  SceneObject& parent = runtime.createObject("List");
  parent.addChild("a");
  parent.addChild("b");
  UIExtentions::ClearAllChild(&parent);
  // The second call comes before any frame has run, so asking twice for the same children must be
  // harmless.
  UIExtentions::ClearAllChild(&parent);
  frames(1);
  EXPECT_EQ(parent.childCount(), 0u);
}

}  // namespace
}  // namespace mg
