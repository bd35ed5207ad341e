/*
 * Drives the runtime frame by frame and compares what its components record with the exact order
 * expected. Objects and components are built first, load runs the opening hooks, and step then
 * advances virtual time, so that delayed calls, sequences and physics steps fall due at known
 * moments without real waiting. Probe components write to one shared journal that is emptied
 * before each fixture test, and tests empty it again where only later entries matter. Destruction
 * takes effect at the end of a frame, which several of the expected orders depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace mg {
namespace {

// Shared by all probes, so entries of different objects stand in one order of events. Times in it
// have six decimals, as std::to_string prints them.
std::vector<std::string> journal;

// Records its hooks and offers two named methods and one named sequence.
class Probe : public Component {
 public:
  std::string tag;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  void onCreate() override { journal.push_back(tag + ".create"); }
  void onStart() override { journal.push_back(tag + ".start"); }
  void onEnable() override { journal.push_back(tag + ".enable"); }
  void onDisable() override { journal.push_back(tag + ".disable"); }
  void onDestroy() override { journal.push_back(tag + ".destroy"); }
  void onPause(bool p) override { journal.push_back(tag + (p ? ".pause" : ".resume")); }
  void First() { journal.push_back(tag + ".First@" + std::to_string(runtime().time())); }
  void Second() { journal.push_back(tag + ".Second@" + std::to_string(runtime().time())); }
  // Runs to the first wait as soon as it is started. With three waits of 0.5 s, the last entry
  // comes no sooner than 1.5 s of virtual time after the start.
  Sequence Count() {
    for (int i = 0; i < 3; ++i) {
      journal.push_back(tag + ".count" + std::to_string(i) + "@" + std::to_string(runtime().time()));
      co_await waitSeconds(0.5);
    }
    journal.push_back(tag + ".counted");
  }
  // Maps the names used by callLater, isCallPending and startSequence to member functions. The
  // table is static, so it is built once and shared by all probes.
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable()
                                     .call("First", &Probe::First)
                                     .call("Second", &Probe::Second)
                                     .sequence("Count", &Probe::Count);
    return t;
  }
  // The copy constructor carries the tag over, so a cloned probe writes entries under the same
  // name as its template.
  std::unique_ptr<Component> clone() const override { return std::make_unique<Probe>(*this); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Runtime rt;
};

TEST_F(RuntimeTest, LoadRunsCreateThenEnableTopDownAndStartBeforeFirstFrame) {
  SceneObject& a = rt.createObject("a");
  a.add<Probe>("a");
  SceneObject& b = a.addChild("b");
  b.add<Probe>("b");
  SceneObject& off = a.addChild("off");
  // Switched off before the load, so its component gets neither create nor enable until
  // setActive(true) at the end of the test.
  off.setActive(false);
  off.add<Probe>("off");
  rt.load();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  journal.clear();
  rt.step(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start"}));
  journal.clear();
  off.setActive(true);  // created only when first switched on
  EXPECT_EQ(journal, (std::vector<std::string>{"off.create", "off.enable"}));
}

TEST_F(RuntimeTest, SwitchingOffCascadesToActiveDescendantsOnly) {
  SceneObject& a = rt.createObject("a");
  a.add<Probe>("a");
  SceneObject& b = a.addChild("b");
  b.add<Probe>("b");
  SceneObject& c = a.addChild("c");
  c.add<Probe>("c");
  rt.load();
  // This child is already off when its parent is switched off. It must not get a second disable,
  // and it must stay off when the parent comes back on.
  c.setActive(false);
  journal.clear();
  a.setActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "b.disable"}));
  // The child's own switch is untouched by the parent's. That is how the runtime knows to enable
  // it again later.
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_TRUE(b.activeSelf());
  journal.clear();
  a.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.enable", "b.enable"}));
}

TEST_F(RuntimeTest, SameMomentCallsRunInSchedulingOrderThenByDueTime) {
  Probe& p = rt.createObject("o").add<Probe>("p");
  rt.load();
  // Due time decides first and scheduling order breaks ties: First at 0.1 runs ahead of Second and
  // First at 0.2, although it was scheduled last. All three read 0.25, the time of the frame, not
  // their due times.
  p.callLater("Second", 0.2);
  p.callLater("First", 0.2);
  p.callLater("First", 0.1);
  EXPECT_TRUE(p.isCallPending("Second"));
  rt.step(0.25);  // all three due in one frame
  EXPECT_EQ(journal, (std::vector<std::string>{"p.create", "p.enable", "p.start", "p.First@0.250000",
                                               "p.Second@0.250000", "p.First@0.250000"}));
  EXPECT_FALSE(p.isAnyCallPending());
}

TEST_F(RuntimeTest, CallsRunOnSwitchedOffObjectsButNotOnDestroyedOnes) {
  SceneObject& off = rt.createObject("off");
  Probe& a = off.add<Probe>("a");
  SceneObject& gone = rt.createObject("gone");
  Probe& b = gone.add<Probe>("b");
  rt.load();
  a.callLater("First", 0.1);
  b.callLater("First", 0.1);
  off.setActive(false);
  // Destroying only marks the object here. Its disable and destroy hooks follow at the end of the
  // next step, after the delayed calls have run.
  gone.destroy();
  journal.clear();
  rt.step(0.1);
  // a's call runs although a is switched off; b, destroyed this frame, never gets its call.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.First@0.100000", "b.disable", "b.destroy"}));
}

TEST_F(RuntimeTest, CancelAndUnknownNames) {
  Probe& p = rt.createObject("o").add<Probe>("p");
  rt.load();
  p.callLater("First", 0.1);
  p.callLater("Nope", 0.1);  // logged, not scheduled
  EXPECT_FALSE(p.isCallPending("Nope"));
  // Cancelling by name removes the call before it falls due, so a step past 0.1 s leaves no First
  // entry.
  p.cancelCall("First");
  rt.step(0.2);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s.starts_with("p.First"); }), 0);
}

TEST_F(RuntimeTest, SequenceWaitsInVirtualTimeAndEndsWhenObjectSwitchedOff) {
  SceneObject& o = rt.createObject("o");
  Probe& p = o.add<Probe>("p");
  rt.load();
  p.startSequence("Count");
  EXPECT_EQ(journal.back(), "p.count0@0.000000");  // runs to its first wait at once
  // Five steps of 0.1 s reach 0.5 s, when the first wait ends.
  for (int i = 0; i < 5; ++i) rt.step(0.1);
  EXPECT_EQ(journal.back(), "p.count1@0.500000");
  EXPECT_TRUE(p.isSequenceRunning("Count"));
  o.setActive(false);
  EXPECT_FALSE(p.isSequenceRunning("Count"));
  // Switching the object on again does not revive the sequence. The 20 further steps make 2 s,
  // more than the two remaining waits would need.
  o.setActive(true);
  for (int i = 0; i < 20; ++i) rt.step(0.1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.counted"), 0);
}

TEST_F(RuntimeTest, SequenceDestroyedWhileSuspendedIsFreed) {
  SceneObject& o = rt.createObject("o");
  Probe& p = o.add<Probe>("p");
  rt.load();
  p.startSequence("Count");
  // The coroutine is suspended at its first wait at this point, so its frame has to be released
  // without ever being resumed.
  o.destroy();
  rt.step(0.6);
  rt.step(0.6);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.counted"), 0);  // and ASan sees no leak
}

struct Stepper : Component {
  // Filled between the three kinds of wait, so that each entry shows the counter at the moment of
  // resumption.
  std::vector<std::string> seen;
  Sequence PhysicsAndFrames() {
    co_await nextPhysicsStep();
    seen.push_back("physics " + std::to_string(runtime().physicsStepCount()));
    co_await nextFrame();
    seen.push_back("frame " + std::to_string(runtime().frameCount()));
    co_await endOfFrame();
    seen.push_back("end " + std::to_string(runtime().frameCount()));
  }
};

TEST_F(RuntimeTest, PhysicsStepsAreFixedAndResumeWaitingSequences) {
  Stepper& s = rt.createObject("o").add<Stepper>();
  rt.load();
  // The coroutine object is passed in directly here, under a free name, because this component
  // offers no method table.
  s.startSequence("x", s.PhysicsAndFrames());
  rt.step(0.01);  // no physics step yet
  EXPECT_TRUE(s.seen.empty());
  rt.step(0.05);  // physics steps 1 and 2 (t = 0.06); resumed once, then waits a frame
  // The counter ends at 3 although the sequence saw 1: it resumed at the first physics step of the
  // frame and was not resumed again by the others. The wait for the next frame then ends in the
  // third step call, and the end of that same frame completes it.
  EXPECT_EQ(rt.physicsStepCount(), 3u);
  rt.step(0.01);
  EXPECT_EQ(s.seen, (std::vector<std::string>{"physics 1", "frame 3", "end 3"}));
}

TEST_F(RuntimeTest, CloneCopiesComponentsChildrenAndRemapsReferences) {
  // A plain member copy leaves the new component pointing into the template. remap then replaces
  // the pointer with the matching object of the copy, and without it the copy would keep acting on
  // the template's child.
  struct Holder : Component {
    SceneObject* target = nullptr;
    std::unique_ptr<Component> clone() const override { return std::make_unique<Holder>(*this); }
    void remap(const CloneMap& m) override { m.fix(target); }
  };
  SceneObject& tmpl = rt.createObject("tmpl");
  tmpl.add<Probe>("t");
  SceneObject& inner = tmpl.addChild("inner");
  Holder& h = tmpl.add<Holder>();
  h.target = &inner;
  // Switched off before the load, so the template itself records nothing. The create and enable
  // expected below come from the copy.
  tmpl.setActive(false);
  rt.load();
  SceneObject& parent = rt.createObject("parent");
  SceneObject& copy = tmpl.clone(parent, "copy");
  copy.setActive(true);
  ASSERT_NE(copy.childNamed("inner"), nullptr);
  EXPECT_EQ(copy.get<Holder>()->target, copy.childNamed("inner"));
  EXPECT_EQ(h.target, &inner);
  EXPECT_EQ(journal, (std::vector<std::string>{"t.create", "t.enable"}));
}

TEST_F(RuntimeTest, SiblingOrderAndLookups) {
  SceneObject& p = rt.createObject("p");
  SceneObject& a = p.addChild("a");
  SceneObject& b = p.addChild("b");
  b.addChild("deep").add<Probe>("d");
  rt.load();
  // The front is the end of the list, so this makes the object the last of two, index 1, while
  // moveToFirst gives it index 0.
  a.moveToFront();
  EXPECT_EQ(&p.child(1), &a);
  a.moveToFirst();
  EXPECT_EQ(&p.child(0), &a);
  EXPECT_NE(rt.findObject("deep"), nullptr);
  EXPECT_NE(rt.findFirst<Probe>(), nullptr);
  b.setActive(false);
  EXPECT_EQ(rt.findFirst<Probe>(), nullptr);  // switched-off objects are not searched
}

TEST_F(RuntimeTest, PauseReachesActiveComponents) {
  rt.createObject("o").add<Probe>("p");
  rt.load();
  journal.clear();
  // Nothing is stepped here: the hooks run inside the call itself.
  rt.pause(true);
  rt.pause(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.pause", "p.resume"}));
}

// Counts its frames in the journal's place: one number per component.
class Ticker : public Component {
 public:
  explicit Ticker(int& frames) : frames_(frames) {}
  void onFrame() override { ++frames_; }

 private:
  // Refers to a counter owned by the test, so the count can still be read after the component is
  // gone.
  int& frames_;
};

// The per-frame hooks walk a list from which removed components are dropped between
// frames. Across that clean-up, every live component still runs once a frame, in
// creation order, and a component removed after it stops running.
TEST_F(RuntimeTest, FrameHooksStayRightAfterManyComponentsAreRemoved) {
  constexpr size_t kCount = 200;
  // Sized for both groups at once. The components hold references to the elements, and growing the
  // vector later would leave those dangling.
  std::vector<int> frames(2 * kCount, 0);
  std::vector<SceneObject*> objects;
  auto add = [&](size_t i) {
    objects.push_back(&rt.createObject("t" + std::to_string(i)));
    objects.back()->add<Ticker>(frames[i]);
  };
  for (size_t i = 0; i < kCount; ++i) add(i);
  rt.load();
  rt.step(0.01);
  // Leaves the last 10 of the first 200 alive, so most of the list consists of removed entries
  // when it is cleaned up.
  for (size_t i = 0; i < kCount - 10; ++i) objects[i]->destroy();
  rt.step(0.01);  // removed at the end of this frame
  rt.step(0.01);  // the list is cleaned up here
  for (size_t i = kCount; i < 2 * kCount; ++i) add(i);  // later in the list than the survivors
  objects[kCount - 5]->destroy();
  rt.step(0.01);
  rt.step(0.01);
  // There are five steps in all. The later group joins before the fourth and counts 2. The 190
  // destroyed after the first step count 1, the survivors count 5, and the one destroyed before
  // the fourth step counts 3.
  std::vector<int> expected(2 * kCount, 2);
  for (size_t i = 0; i < kCount - 10; ++i) expected[i] = 1;
  for (size_t i = kCount - 10; i < kCount; ++i) expected[i] = 5;
  expected[kCount - 5] = 3;  // not in the frame of its destruction
  EXPECT_EQ(frames, expected);
}

}  // namespace
}  // namespace mg
