#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace mg {
namespace {

// Notes its frames in a shared journal and may do something from its hook.
class Hooked : public Component {
 public:
  Hooked(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void onFrame() override {
    journal_.push_back(name_);
    if (then) then();
  }
  std::function<void()> then;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// A frame calls only the hooks that are on, in creation order, however they were
// switched: by the component itself, by another's hook before or after it in that order,
// or by the base hook of a component that has none of its own.
TEST(FrameHooks, OnlyHooksThatAreOnRunInCreationOrder) {
  Runtime rt;
  std::vector<std::string> journal;
  auto& a = rt.createObject("a").add<Hooked>("a", journal);
  auto& plain = rt.createObject("plain").add<Component>();
  auto& b = rt.createObject("b").add<Hooked>("b", journal);
  auto& c = rt.createObject("c").add<Hooked>("c", journal);
  rt.load();
  rt.step(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(plain.frameHook());  // the base hook switched itself off
  EXPECT_TRUE(a.frameHook());

  struct Step {
    const char* what;
    std::function<void()> before;
    std::vector<std::string> frame;
  };
  const std::vector<Step> steps{
      {"b off", [&] { b.setFrameHook(false); }, {"a", "c"}},
      {"a turns b on: later in the order, so this frame", [&] { a.then = [&] { b.setFrameHook(true); }; },
       {"a", "b", "c"}},
      {"c turns a off: earlier, so a still ran", [&] {
         a.then = nullptr;
         c.then = [&] { a.setFrameHook(false); };
       },
       {"a", "b", "c"}},
      {"a is off", [&] { c.then = nullptr; }, {"b", "c"}},
      {"b's object switched off keeps its hook for later", [&] { b.object().setActive(false); }, {"c"}},
      {"and back on", [&] {
         b.object().setActive(true);
         a.setFrameHook(true);
       },
       {"a", "b", "c"}},
      {"c destroyed runs no more", [&] { c.object().destroy(); }, {"a", "b"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.before();
    journal.clear();
    rt.step(0.01);
    EXPECT_EQ(journal, s.frame);
  }
}

// A component created in a frame hook starts, and has its first frame, at the next frame;
// one switched on and off again before a frame does not start.
TEST(FrameHooks, StartsComeBeforeTheFirstFrameOfComponentsSwitchedOn) {
  Runtime rt;
  std::vector<std::string> journal;
  auto& maker = rt.createObject("maker").add<Hooked>("maker", journal);
  SceneObject& later = rt.createObject("later");
  later.setActive(false);
  later.add<Hooked>("later", journal);
  rt.load();
  bool made = false;
  maker.then = [&] {
    if (!std::exchange(made, true)) rt.createObject("made").add<Hooked>("made", journal);
  };
  rt.step(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"maker"}));
  journal.clear();
  later.setActive(true);
  later.setActive(false);
  rt.step(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"maker", "made"}));
  journal.clear();
  later.setActive(true);
  rt.step(0.01);
  EXPECT_EQ(journal, (std::vector<std::string>{"maker", "later", "made"}));
}

}  // namespace
}  // namespace mg
