/*
 * Turns one line of a test script into a Step: how many frames or seconds the caller must let
 * pass, and a function that gives the JSON answer afterwards. Some commands do their work while
 * the line is parsed and carry a ready answer; others hand input to the scene or only ask for
 * time, and may read the scene when the answer is called. So a step has to be run and then
 * answered before the next line is parsed. Widgets are found by window and object name through one
 * shared helper, and a bad argument or unknown name comes back as an "error" object. Between lines
 * the driver itself remembers only where a held finger is down.
 */
#include "driver/Driver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>
#include <vector>

#include "driver/ProgressFiles.h"
#include "driver/SceneReport.h"
#include "engine/CalendarTime.h"
#include "engine/KeyValueStore.h"
#include "engine/TweenSet.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapCatcher.h"
#include "scene/MoveProgress.h"
#include "scene/ProgressFile.h"
#include "stats/Statistics.h"

namespace mg {

using json = nlohmann::ordered_json;

namespace {

// Words of a line up to a comment: '#' at the start of a word starts one.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) {
    // A '#' inside a word is kept: "tap a#b" gives "tap" and "a#b", while "tap a #b" gives "tap"
    // and "a".
    if (w.starts_with('#')) break;
    out.push_back(w);
  }
  return out;
}

// The text after the first `n` words (store-str values may hold spaces).
std::string restAfter(std::string_view line, size_t n) {
  size_t i = 0;
  // Each pass skips blanks and then one word, so "store-str key  a b " with n = 2 leaves "a b".
  // The raw line is scanned, so a '#' in the value stays, unlike in words().
  for (size_t k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  // i never passes line.size(), so substr cannot throw; a line with no more than n words gives an
  // empty string.
  std::string rest(line.substr(i));
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  return rest;
}

// Accepts a string only when the whole of it is one finite number: "1.5" passes, while "", "1.5s",
// "inf" and "nan" give nullopt.
std::optional<double> number(const std::string& s) {
  double v = 0;
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#else
  // The web build's libc++ (emscripten, clang 14) reads no floating point with from_chars.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
  // strtod skips leading blanks and from_chars does not; the check above makes both branches
  // refuse them.
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
#endif
  return v;
}

// Takes digits with an optional minus sign and nothing else, so "3.0" and "+3" give nullopt. A
// value too large for long gives nullopt as well, so the result alone does not tell overflow from
// text.
std::optional<long> whole(const std::string& s) {
  long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

json error(std::string message) { return {{"error", std::move(message)}}; }

// Seconds rounded to the microsecond, so that 60 frames read 1 and not 0.9999999.
double rounded(double t) { return std::round(t * 1e6) / 1e6; }

// The button or tap catcher a tap at the point would reach, or null.
SceneObject* tapTarget(Runtime& rt, Vec2 p) {
  if (!rt.inputEnabled()) return nullptr;
  // The nearest button on the way up decides: if it cannot be pressed the result is null, even
  // when a tap catcher sits higher up. An inactive catcher is passed over and the walk goes on.
  for (SceneObject* o = rt.hitTest(p); o; o = o->parent()) {
    if (auto* b = o->get<PushButton>()) return b->canBePressed() ? o : nullptr;
    if (auto* c = o->get<TapCatcher>(); c && c->isActive()) return o;
  }
  return nullptr;
}

}  // namespace

Driver::Driver(GameSession& session, Platform& platform, DriverHost& host)
    : session_(session), platform_(platform), host_(host) {}

json Driver::timeNow() const { return {{"t", rounded(session_.runtime().time())}}; }

// The 1e-6 keeps rounding noise in the division from adding a frame: 0.5 s stays 30 frames even if
// the quotient lands a hair above 30, while 0.51 s is 30.6 and takes 31.
long Driver::framesFor(double seconds) { return static_cast<long>(std::ceil(seconds / kFrame - 1e-6)); }

std::optional<Driver::Step> Driver::parse(std::string_view line) {
  const auto w = words(line);
  if (w.empty()) return std::nullopt;
  const std::string& cmd = w[0];
  const size_t args = w.size() - 1;
  Runtime& rt = session_.runtime();
  KeyValueStore& store = rt.store();
  Step step;
  // For work already done: the JSON is fixed at parse time and the step asks for no time.
  auto now = [&](json answer) {
    step.answer = [a = std::move(answer)] { return a; };
    return step;
  };
  auto afterwards = [&](long frames, double seconds = 0) {
    step.frames = frames;
    step.seconds = seconds;
    // The time is read when the answer is called, so it includes the frames or seconds just
    // played.
    step.answer = [this] { return timeNow(); };
    return step;
  };

  if (cmd == "wait" && args == 1) {
    const auto s = number(w[1]);
    if (s && *s > kMaxWaitSeconds)
      return now(error("wait takes at most " + std::to_string(static_cast<long>(kMaxWaitSeconds)) +
                       " seconds (a day of play); split a longer wait"));
    if (!s || *s < 0) return now(error("wait takes a number of seconds, not \"" + w[1] + "\""));
    return afterwards(0, *s);
  }
  if (cmd == "frames" && args == 1) {
    const auto n = whole(w[1]);
    // Digits too many for a long also come back as nullopt, so a string of digits alone counts as
    // over the limit: a 30-digit count gets this message, "12x" the next one.
    if ((n && *n > kMaxFrames) || (!n && !w[1].empty() && std::all_of(w[1].begin(), w[1].end(), ::isdigit)))
      return now(error("frames takes at most " + std::to_string(kMaxFrames) + " frames (a day of play)"));
    if (!n || *n < 0) return now(error("frames takes a whole number, not \"" + w[1] + "\""));
    return afterwards(*n);
  }
  if (cmd == "settle" && args <= 1) {
    const auto s = args == 1 ? number(w[1]) : std::optional<double>(kSettleSeconds);
    if (s && *s > kMaxWaitSeconds)
      return now(error("settle waits at most " + std::to_string(static_cast<long>(kMaxWaitSeconds)) + " seconds"));
    if (!s || *s < 0) return now(error("settle takes a number of seconds, not \"" + w[1] + "\""));
    // Fixed once, so that each later question to busy() uses the same moment: at time 3, "settle
    // 2" disregards a delayed call due at 6.
    const double end = rt.time() + *s;
    step.seconds = *s;
    step.until = [this, end] { return busy(end).empty(); };
    // The scene is asked again because the step may have ended by running out of time; "settled"
    // is then false and "busy" lists what still held it.
    step.answer = [this, end] {
      json out = timeNow();
      json held = busy(end);
      out["settled"] = held.empty();
      if (!held.empty()) out["busy"] = std::move(held);
      return out;
    };
    return step;
  }
  if (cmd == "tap" && (args == 1 || args == 2)) {
    json answer = tap(w[1], args == 2 ? w[2] : std::string(), step);
    // On success tap() has set step.answer itself and returned an empty value. On failure it
    // returns the error and leaves step.answer unset, so the error becomes the answer and no frame
    // is asked for. hold() follows the same rule.
    if (!step.answer) step.answer = [a = std::move(answer)] { return a; };
    return step;
  }
  if (cmd == "hold" && (args == 1 || args == 2)) {
    json answer = hold(w[1], args == 2 ? w[2] : std::string(), step);
    if (!step.answer) step.answer = [a = std::move(answer)] { return a; };
    return step;
  }
  if (cmd == "lift" && args == 0) {
    if (!holding_) return now(error("no finger is down; \"hold\" puts one down"));
    // The exchange clears the point, so a second "lift" reports that no finger is down. The tap
    // lands where the finger went down, even if the widget has moved since.
    const Vec2 p = *std::exchange(holding_, std::nullopt);
    tapAt(p, step);
    return step;
  }
  if (cmd == "rect" && args == 2) return now(rect(w[1], w[2]));
  if (cmd == "back" && args == 0) {
    rt.pressBack();
    return afterwards(1);
  }
  if ((cmd == "pause" || cmd == "resume") && args == 0) {
    rt.pause(cmd == "pause");
    return now(timeNow());
  }
  if (cmd == "clock" && args == 1) {
    const auto s = number(w[1]);
    if (!s) return now(error("clock takes a number of seconds, not \"" + w[1] + "\""));
    // The calendar ends at years 1 and 9999; a move past either end would wrap the date.
    const double to = static_cast<double>(platform_.localNowTicks()) + *s * static_cast<double>(kTicksPerSecond);
    // Compared as doubles before the clock is touched, so even a product too large for an integer
    // tick count is refused here. A negative number of seconds is allowed and moves the clock
    // back.
    if (!(to >= 0 && to < static_cast<double>(kMaxTicks)))
      return now(error("clock moves the device clock only within the years 1 to 9999"));
    platform_.advanceClock(*s);
    return now(json{{"now", formatIso(platform_.localNowTicks())}});
  }
  if (cmd == "restart" && args == 0) return now(host_.restart());
  if (cmd == "call" && args == 2) return now(call(w[1], w[2]));
  if (cmd == "store-int" && args == 2) {
    const auto v = whole(w[2]);
    // A long can be wider than the int the store takes; without this range test the cast below
    // could change the value.
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
      return now(error("store-int takes a 32-bit whole number, not \"" + w[2] + "\""));
    store.setInt(w[1], static_cast<int>(*v));
    return now(json{{"ok", true}});
  }
  if (cmd == "store-str" && args >= 1) {
    // With a key and nothing after it, the stored value is the empty string.
    store.setString(w[1], restAfter(line, 2));
    return now(json{{"ok", true}});
  }
  if (cmd == "store-del" && args == 1) {
    store.deleteKey(w[1]);
    return now(json{{"ok", true}});
  }
  if (cmd == "state" && args == 0) {
    json out = timeNow();
    // The JSON type keeps insertion order, so "t" stays ahead of the keys merged in here.
    out.update(report::state(rt, session_.windows()));
    return now(std::move(out));
  }
  if (cmd == "grid" && args == 0) return now(report::grid(rt));
  if (cmd == "word" && args == 0) return now(report::word(rt));
  if (cmd == "stats" && args == 0) return now(Statistics::Instance().report());
  if (cmd == "text" && args == 2) return now(text(w[1], w[2]));
  if (cmd == "shot" && args == 1) return now(host_.shot(w[1]));
  if (cmd == "redraw" && args == 1 && (w[1] == "on" || w[1] == "off")) {
    host_.showRedraw(w[1] == "on");
    return now(json{{"redraw", w[1] == "on"}});
  }
  if (cmd == "quit" && args == 0) return now(host_.quit());
  // Moving progress: the file is written as the settings' save writes it; a file read is
  // handed to the settings' window as a picked file is (it then asks before replacing).
  if (cmd == "progress-export" && args == 1) {
    std::string why;
    if (!writeProgressFile(w[1], progress::write(store), why)) return now(error("\"" + w[1] + "\": " + why));
    return now(json{{"exported", w[1]}});
  }
  if (cmd == "progress-import" && args == 1) {
    std::string why;
    auto bytes = readProgressFile(w[1], why);
    if (!bytes) return now(error("\"" + w[1] + "\": " + why));
    MoveProgress* move = MoveProgress::find(rt);
    if (!move) return now(error("the scene has no window for moving progress"));
    // Read here only to report whether the file is accepted and why not; the window is given the
    // raw bytes whatever this check says.
    const progress::Checked file = progress::read(*bytes);
    move->fileArrived(*bytes);
    step.frames = 1;
    step.answer = [a = json{{"file", file.ok}, {"why", file.whyTag}}] { return a; };
    return step;
  }
  // Reached when no branch above matched. A name in this list had the wrong number of words, or
  // "redraw" had something other than on or off. A new command must be added here too, or its
  // misuse is reported as unknown.
  static const char* known[] = {"wait",      "frames",    "settle",    "tap",       "hold",      "lift",      "rect",  "back", "pause", "resume",
                                "clock",     "restart",   "call",      "store-int", "store-str", "store-del",
                                "state",     "grid",      "word",      "stats",      "text",  "shot", "redraw", "quit",
                                "progress-export", "progress-import"};
  for (const char* k : known)
    if (cmd == k) return now(error("wrong arguments for \"" + cmd + "\""));
  return now(error("unknown command \"" + cmd + "\""));
}

namespace {

// The object OBJECT under WINDOW (or the window itself when OBJECT is empty), or an error.
std::variant<SceneObject*, json> findTarget(Runtime& rt, const std::string& windowName, const std::string& objectName) {
  // The result holds either the object or the error to answer with, so callers test for the JSON
  // before taking the pointer.
  SceneObject* window = rt.findObject(windowName);
  if (!window) return error("no object named \"" + windowName + "\"");
  SceneObject* target = objectName.empty() ? window : window->find(objectName);
  if (!target) return error("no object named \"" + objectName + "\" in \"" + windowName + "\"");
  return target;
}

}  // namespace

json Driver::tap(const std::string& windowName, const std::string& objectName, Step& step) {
  Runtime& rt = session_.runtime();
  auto found = findTarget(rt, windowName, objectName);
  if (auto* e = std::get_if<json>(&found)) return *e;
  SceneObject* target = std::get<SceneObject*>(found);
  const Box* box = target->get<Box>();
  if (!box) return error("\"" + target->name() + "\" has no box to tap");
  // The tap aims at the centre of the box. Whatever lies on top at that point receives it, so the
  // name answered can differ from the one asked for.
  return tapAt(box->worldRect().centre(), step);
}

json Driver::tapAt(Vec2 p, Step& step) {
  Runtime& rt = session_.runtime();
  // Looked up before the tap is handed over, as its effects may disable or remove the button. The
  // name is copied into the answer, which therefore does not depend on the object living on.
  SceneObject* reached = tapTarget(rt, p);
  json answer{{"tapped", reached ? json(reached->name()) : json(nullptr)}};
  rt.tap(p);
  step.frames = 1;
  step.answer = [a = std::move(answer)] { return a; };
  return {};
}

// A finger goes down on the widget and stays there until `lift`; after one frame the
// answer names the button shown pressed under it.
json Driver::hold(const std::string& windowName, const std::string& objectName, Step& step) {
  Runtime& rt = session_.runtime();
  auto found = findTarget(rt, windowName, objectName);
  if (auto* e = std::get_if<json>(&found)) return *e;
  SceneObject* target = std::get<SceneObject*>(found);
  const Box* box = target->get<Box>();
  if (!box) return error("\"" + target->name() + "\" has no box to hold");
  // Kept for "lift", which taps this same point; a second "hold" before that replaces it.
  holding_ = box->worldRect().centre();
  rt.touchDown(*holding_);
  step.frames = 1;
  step.answer = [this] {
    const PushButton* b = session_.runtime().heldButton();
    return json{{"held", b ? json(b->object().name()) : json(nullptr)}};
  };
  return {};
}

// Input not yet played, tweens that end by themselves, a delayed call or sequence due by
// `end` that is not a repeating one, and writes the store has not made hold the scene from
// rest. A looping pulse, a clock's tick and work due after `end` do not.
json Driver::busy(double end) const {
  Runtime& rt = session_.runtime();
  json out = json::object();
  if (rt.inputQueued()) out["input"] = true;
  if (const size_t n = rt.tweens().endingCount()) out["tweens"] = n;
  std::string what;
  const double due = rt.nextEndingDue(&what);
  // The epsilon still counts work due exactly at `end` when rounding puts it slightly later.
  if (due <= end + Runtime::kEpsilon) {
    // The wait left from now: due at 3.5 with the time at 3 gives 0.5, and overdue work gives 0
    // rather than a negative number.
    out["due"] = rounded(std::max(0.0, due - rt.time()));
    out["next"] = what;
  }
  if (const size_t n = rt.store().pendingWrites()) out["pendingWrites"] = n;
  return out;
}

json Driver::rect(const std::string& windowName, const std::string& objectName) {
  Runtime& rt = session_.runtime();
  auto found = findTarget(rt, windowName, objectName);
  if (auto* e = std::get_if<json>(&found)) return *e;
  SceneObject* target = std::get<SceneObject*>(found);
  const Box* box = target->get<Box>();
  if (!box) return error("\"" + target->name() + "\" has no box");
  const PixelRect r = host_.toScreen(box->worldRect());
  // Keeps two decimals, so 10.128 reads 10.13.
  auto round2 = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
  return json{{"x", round2(r.x)}, {"y", round2(r.y)}, {"w", round2(r.w)}, {"h", round2(r.h)},
              {"shown", target->activeInHierarchy()}};
}

json Driver::call(const std::string& className, const std::string& method) {
  Runtime& rt = session_.runtime();
  std::vector<Component*> all;
  rt.root().collect(all, false);
  for (Component* c : all) {
    // Only the first active component of the class is considered. If it lacks the method the
    // answer is false, and further components of that class are not tried.
    if (c->className() != className || !c->isActive()) continue;
    if (const auto* fn = c->methods().findCall(method)) {
      (*fn)(*c);
      return json{{"called", true}};
    }
    // A plain call has returned before the answer is made, but a sequence is only started. The
    // step asks for no frames, so a script must let time pass to see the rest of it.
    if (c->methods().findSequence(method)) {
      c->startSequence(method);
      return json{{"called", true}};
    }
    return json{{"called", false}};
  }
  return json{{"called", false}};
}

json Driver::text(const std::string& windowName, const std::string& objectName) {
  Runtime& rt = session_.runtime();
  auto found = findTarget(rt, windowName, objectName);
  if (auto* e = std::get_if<json>(&found)) return *e;
  SceneObject* target = std::get<SceneObject*>(found);
  const Label* label = target->get<Label>();
  // The object's own label wins; one found among its children is used only when it has none.
  if (!label) label = target->getInChildren<Label>(true);
  if (!label) return error("\"" + objectName + "\" shows no text");
  return json{{"text", label->text}};
}

}  // namespace mg
