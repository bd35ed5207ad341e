// A monkey on the real scene: random taps (anywhere, and on the centres of buttons that
// can be pressed), back keys, pauses with the device clock jumping ahead, over hours of
// virtual time. After every event the game's invariants are checked; every so often the
// window on top must be leavable by the back key or one of its own buttons.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "economy/CurrencyManager.h"
#include "engine/Log.h"
#include "engine/ui/PushButton.h"
#include "grid/GridManager.h"
#include "shell/InputManager.h"
#include "shell/UIController.h"
#include "stats/Statistics.h"
#include "tests/game/GameFixture.h"

namespace mg {
namespace {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// The stored ladders of the grid games: a player never loses ground. Named here rather
// than found by walking the store, which gains a session key for every day of the run.
const std::vector<std::string>& ladderKeys() {
  using Type = GridManager::Type;
  using STType = GridManager::STType;
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int t = 0; t < static_cast<int>(Type::ST); ++t) k.emplace_back(GridManager::TypeName(static_cast<Type>(t)));
    for (STType st : {STType::Numberal, STType::Ru, STType::En})
      k.push_back("ST-" + std::string(GridManager::STTypeName(st)));
    return k;
  }();
  return keys;
}

class Monkey : public GameFixture {
 protected:
  Monkey() {
    Log::setQuiet(true);
    current_ = this;
#if defined(__SANITIZE_ADDRESS__)
    // A memory fault ends the run at once; say where the monkey was, so it can be replayed.
    __asan_set_death_callback([] {
      if (current_) std::fprintf(stderr, "monkey: %s", current_->where().c_str());
    });
#endif
  }
  ~Monkey() override {
    current_ = nullptr;
    Log::setQuiet(false);
  }

  void frame(double dt) {
    platform.advanceClock(dt);  // the device clock moves with the game, as on a phone
    runtime.step(dt);
    checkInvariants();
  }

  void checkInvariants() {
    const double now = runtime.time();
    // The balance.
    ASSERT_GE(store.getInt("coinBalance", 0), 0) << where();
    ASSERT_GE(CurrencyManager::Instance().GetCoinBalance(), 0) << where();
    // The stack.
    const auto& stack = UIController::Instance().screenStack;
    std::set<std::string> seen;
    for (const auto& name : stack) ASSERT_TRUE(seen.insert(name).second) << name << " twice; " << where();
    // Every name on it is a window that is open.
    for (const auto& name : stack) {
      const SceneObject* w = runtime.findObject(name);
      ASSERT_TRUE(w && w->activeInHierarchy()) << name << " is on the stack but not open; " << where();
    }
    // The touch gate: every closing is for 0.25 s, so it must be open again in the first
    // frame at or after that; the dispatcher object follows the gate. A frame can reopen
    // and close it again, so a new closing is told by the count, not by the gate's state.
    const bool open = InputManager::isTouchAvailable;
    ASSERT_EQ(open, runtime.inputEnabled()) << where();
    const unsigned long closings = InputManager::Instance().closings();
    if (closings != closings_) closedAt_ = now;
    closings_ = closings;
    if (!open) {
      ASSERT_LT(now, closedAt_ + kGateDelay - 1e-6) << "touch gate shut since " << closedAt_ << "; " << where();
    }
    // Stored progress.
    for (const std::string& key : ladderKeys()) {
      if (!store.hasKey(key)) continue;
      const int value = store.getInt(key, 0);
      auto [it, fresh] = progress_.try_emplace(key, value);
      ASSERT_GE(value, it->second) << key << " went back; " << where();
      it->second = value;
    }
    for (const std::string code : {"EN", "FR", "DE", "IT", "ES", "SV"}) {
      const int episode = store.getInt(UIController::episodeKey(code), 1);
      const int level = store.getInt(UIController::levelKey(code), 1);
      const int place = (episode - 1) * UIController::Instance().levelsPerEpisode + level;
      int& best = wordPlace_[code];
      ASSERT_GE(place, best) << "word puzzle progress in " << code << " went back; " << where();
      best = place;
    }
    // The statistics, read again whenever their keys changed.
    const std::string statsText = store.getString("statsTotals") + store.getString("statsBests");
    if (statsText != statsText_) {
      statsText_ = statsText;
      checkStatistics();
    }
  }

  // No counter ever goes down; a best time or a fewest moves only ever gets lower.
  void checkStatistics() {
    const StatsRecord r = Statistics::Instance().record();
    std::map<std::string, int> now = {{"wordSolved", r.wordSolved},     {"wordHints", r.wordHints},
                                      {"coinsEarned", r.coinsEarned},   {"coinsSpent", r.coinsSpent},
                                      {"coinsReturned", r.coinsReturned}, {"daysPlayed", r.daysPlayed},
                                      {"longestStreak", r.longestStreak}};
    for (const auto& [kind, k] : r.kinds) {
      now[kind + ".won"] = k.won;
      now[kind + ".hints"] = k.hints;
      now[kind + ".errors"] = k.errors;
    }
    for (const auto& [name, value] : now) {
      auto [it, fresh] = counters_.try_emplace(name, value);
      ASSERT_GE(value, it->second) << "statistic " << name << " went down; " << where();
      it->second = value;
    }
    for (const auto& [key, value] : counters_)
      ASSERT_TRUE(now.count(key)) << "statistic " << key << " vanished; " << where();
    for (const auto& [kind, sizes] : r.bests)
      for (const auto& [size, seconds] : sizes) {
        auto [it, fresh] = bests_.try_emplace(kind + " " + size, seconds);
        ASSERT_LE(seconds, it->second) << "best time " << kind << " " << size << " got worse; " << where();
        it->second = seconds;
      }
    for (const auto& [kind, sizes] : r.bestMoves)
      for (const auto& [size, moves] : sizes) {
        auto [it, fresh] = bestMoves_.try_emplace(kind + " " + size, moves);
        ASSERT_LE(moves, it->second) << "fewest moves " << kind << " " << size << " got more; " << where();
        it->second = moves;
      }
    for (const auto& [key, seconds] : bests_) {
      const auto space = key.find(' ');
      auto k = r.bests.find(key.substr(0, space));
      ASSERT_TRUE(k != r.bests.end() && k->second.count(key.substr(space + 1))) << "best time " << key << " vanished";
    }
  }

  std::string stackText() const {
    std::string out = "[";
    for (const auto& s : UIController::Instance().screenStack) out += (out.size() > 1 ? " " : "") + s;
    return out + "]";
  }
  std::string where() const {
    std::ostringstream out;
    out << "event " << event_ << ", t " << runtime.time() << ", stack " << stackText() << "\nlast events:\n";
    for (const auto& line : recent_) out << "  " << line << "\n";
    return out.str();
  }
  // What happened lately, for the failure message.
  void note(std::string what) {
    recent_.push_back(std::to_string(event_) + " t=" + std::to_string(runtime.time()) + " " + what);
    if (recent_.size() > static_cast<size_t>(envNumber("MINDGRID_MONKEY_HISTORY", 30))) recent_.erase(recent_.begin());
  }
  void tapAt(Vec2 p, const char* kind) {
    SceneObject* hit = runtime.hitTest(p);
    note(std::string(kind) + " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ") -> " +
         (hit ? hit->name() : "-") + (runtime.inputEnabled() ? "" : " [gate shut]") + " on " + stackText());
    runtime.tap(p);
  }

  std::vector<PushButton*> pressable() {
    std::vector<PushButton*> all, out;
    runtime.root().collect(all, false);
    // Only what a finger can reach: a button whose centre lies on the canvas.
    const Vec2 canvas = runtime.canvasSize();
    for (PushButton* b : all) {
      const Box* box = b->canBePressed() ? b->object().get<Box>() : nullptr;
      if (!box) continue;
      const Vec2 c = box->worldRect().centre();
      if (c.x >= 0 && c.y >= 0 && c.x <= canvas.x && c.y <= canvas.y) out.push_back(b);
    }
    return out;
  }

  // The window on top can be left: by the back key, else by one of its own buttons.
  void checkTopCanBeLeft() {
    // A key pressed while the touch gate is shut is dropped, as a player's would be: let
    // the gate open (and what the last taps started settle) so the probe asks the window.
    settle(kGateDelay + kFrame);
    const auto before = UIController::Instance().screenStack;
    if (before.empty() || before == std::vector<std::string>{"HomeScreen"}) return;
    note("probe: back on " + stackText());
    runtime.pressBack();
    settle(1.5);
    if (UIController::Instance().screenStack != before) return;
    // The stack's top, then the window drawn on top (they differ when the stack has lost
    // track of the drawing order; the player sees and taps the drawn one).
    std::vector<SceneObject*> candidates{runtime.findObject(before.back())};
    if (SceneObject* canvas = windows.homeScreen ? windows.homeScreen->parent() : nullptr)
      for (size_t i = canvas->childCount(); i-- > 0;)
        if (SceneObject& w = canvas->child(i); w.activeSelf() && w.get<Box>()) {
          candidates.push_back(&w);
          break;
        }
    for (SceneObject* top : candidates) {
      if (!top) continue;
      for (const char* name : {"btnClose", "btnBack", "btnNo", "btnContinue"}) {
        SceneObject* b = top->find(name);
        if (!b || !b->activeInHierarchy() || !b->get<PushButton>() || !b->get<PushButton>()->canBePressed()) continue;
        tapAt(b->get<Box>()->worldRect().centre(), name);
        settle(1.5);
        if (UIController::Instance().screenStack != before) return;
      }
    }
    FAIL() << before.back() << " can be left neither by the back key nor by a button of its own; " << where();
  }

  void settle(double seconds) {
    for (double t = 0; t + 1e-9 < seconds && !HasFatalFailure(); t += kFrame) frame(kFrame);
  }

  static constexpr double kGateDelay = 0.25;
  long event_ = 0;
  unsigned long closings_ = 0;
  static inline Monkey* current_ = nullptr;
  double closedAt_ = 0;
  std::map<std::string, int> progress_;
  std::map<std::string, int> wordPlace_;
  std::vector<std::string> recent_;
  std::string statsText_;
  std::map<std::string, int> counters_;
  std::map<std::string, double> bests_;
  std::map<std::string, int> bestMoves_;
};

TEST_F(Monkey, RandomPlayKeepsTheGamesPromises) {
  const long events = envNumber("MINDGRID_MONKEY_EVENTS", 20000);
  std::mt19937_64 rng(static_cast<uint64_t>(envNumber("MINDGRID_MONKEY_SEED", 1)));
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  const Vec2 canvas = runtime.canvasSize();
  start();  // a first run: the language picker and the daily bonus come up

  std::vector<PushButton*> buttons;
  long taps = 0, buttonTaps = 0, backs = 0, pauses = 0;
  for (event_ = 0; event_ < events && !HasFatalFailure(); ++event_) {
    const double roll = std::uniform_real_distribution<double>(0, 1)(rng);
    if (roll < 0.45) buttons = pressable();  // fresh: cloned buttons come and go
    if (roll < 0.45 && !buttons.empty()) {
      PushButton* b = buttons[pick(buttons.size())];
      if (b->canBePressed()) tapAt(b->object().get<Box>()->worldRect().centre(), "button");
      ++buttonTaps;
    } else if (roll < 0.85) {
      tapAt({std::uniform_real_distribution<float>(0, canvas.x)(rng),
             std::uniform_real_distribution<float>(0, canvas.y)(rng)},
            "tap");
      ++taps;
    } else if (roll < 0.97) {
      note("back on " + stackText());
      runtime.pressBack();
      ++backs;
    } else {
      // To the background and back, the device clock a while further on (up to 30 hours).
      note("pause");
      runtime.pause(true);
      platform.advanceClock(std::uniform_real_distribution<double>(1, 30 * 3600)(rng));
      runtime.pause(false);
      ++pauses;
    }
    static constexpr double kSteps[] = {kFrame, kFrame, kFrame, 0.1, 0.3};
    frame(kSteps[pick(std::size(kSteps))]);
    if (chance(0.01)) settle(2.0);  // now and then the monkey lets the animations finish
    if (event_ % 1000 == 999) checkTopCanBeLeft();
  }
  checkTopCanBeLeft();
  RecordProperty("events", std::to_string(event_));
  std::printf("monkey: %ld events (%ld button taps, %ld taps anywhere, %ld back keys, %ld pauses) over %.1f virtual "
              "hours; coins %d, stack depth %zu\n",
              event_, buttonTaps, taps, backs, pauses, runtime.time() / 3600, store.getInt("coinBalance", 0),
              UIController::Instance().screenStack.size());
}

}  // namespace
}  // namespace mg
