/*
 * Runs one line of text as a command on the running scene and answers with JSON text. execute()
 * splits the line into words and picks a branch by the first word and the number of the others, so
 * a known command with the wrong count falls through to the error at the end. The number parsers
 * hand back nothing for bad input, which a branch turns into an error before it acts. Waits, shots
 * and restarts only return a "later" object, for the caller to carry out.
 */
#include "web/src/WebCommands.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SceneReport.h"
#include "engine/CalendarTime.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapCatcher.h"

namespace mg::web {

using json = nlohmann::ordered_json;

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) {
    // A word that starts with # ends the command, while a # inside a word, as in a#b, stays part
    // of it.
    if (w.starts_with('#')) break;
    out.push_back(w);
  }
  return out;
}

// Skips n words and keeps the rest with its inner spaces: "store-str k two  words" with n = 2
// gives "two  words". It reads the raw line, so a # in the rest is kept.
std::string restAfter(std::string_view line, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  std::string rest(line.substr(i));
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  return rest;
}

std::optional<double> number(const std::string& s) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it can't use, so 1.5s is refused here, as are inf and nan.
  if (s.empty() || *end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long> whole(const std::string& s) {
  long v = 0;
  // from_chars skips no spaces and takes no plus sign, and a value too large for long comes back
  // as an error.
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

json error(std::string message) { return {{"error", std::move(message)}}; }

double rounded(double t) { return std::round(t * 1e6) / 1e6; }

SceneObject* tapTarget(Runtime& rt, Vec2 p) {
  if (!rt.inputEnabled()) return nullptr;
  // Climbs from the object hit through its parents. The first button met decides: one that can't
  // be pressed gives null, even if an active catcher lies further up.
  for (SceneObject* o = rt.hitTest(p); o; o = o->parent()) {
    if (auto* b = o->get<PushButton>()) return b->canBePressed() ? o : nullptr;
    if (auto* c = o->get<TapCatcher>(); c && c->isActive()) return o;
  }
  return nullptr;
}

// Invalid UTF-8 is replaced, since the default handler would throw.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string WebCommands::execute(const std::string& line) {
  const auto w = words(line);
  if (w.empty()) return dump(error("empty command"));
  const std::string& cmd = w[0];
  const size_t args = w.size() - 1;
  Runtime& rt = session_.runtime();
  KeyValueStore& store = rt.store();
  // Taken before the command runs, so back, pause and resume answer with the time they began at.
  const json now{{"t", rounded(rt.time())}};

  // Sets out and returns nothing on success, otherwise returns the error to send. An empty
  // objectName means the window itself.
  auto find = [&](const std::string& windowName, const std::string& objectName, SceneObject*& out) -> std::optional<json> {
    SceneObject* window = rt.findObject(windowName);
    if (!window) return error("no object named \"" + windowName + "\"");
    out = objectName.empty() ? window : window->find(objectName);
    if (!out) return error("no object named \"" + objectName + "\" in \"" + windowName + "\"");
    return std::nullopt;
  };

  if (cmd == "time" && args == 0) return dump(now);
  if (cmd == "wait" && args == 1) {
    const auto s = number(w[1]);
    if (!s || *s < 0) return dump(error("wait takes a number of seconds, not \"" + w[1] + "\""));
    return dump({{"later", "wait"}, {"seconds", *s}});
  }
  if (cmd == "frames" && args == 1) {
    const auto n = whole(w[1]);
    if (!n || *n < 0) return dump(error("frames takes a whole number, not \"" + w[1] + "\""));
    return dump({{"later", "frames"}, {"frames", *n}});
  }
  if (cmd == "restart" && args == 0) return dump({{"later", "restart"}});
  if (cmd == "shot" && args <= 1) return dump({{"later", "shot"}});
  if (cmd == "quit" && args == 0) return dump(error("quit is refused in the browser: close the tab instead"));
  if ((cmd == "tap" || cmd == "rect") && (args == 1 || args == 2)) {
    SceneObject* target = nullptr;
    if (auto e = find(w[1], args == 2 ? w[2] : std::string(), target)) return dump(*e);
    const Box* box = target->get<Box>();
    if (!box) return dump(error("\"" + target->name() + "\" has no box"));
    if (cmd == "rect") {
      // CSS pixels of the page, so a test can touch the widget.
      const app::PixelRect r = viewport_().toPixels(box->worldRect());
      // At a ratio of 2, a pixel x of 300 is answered as 150.
      const double k = ratio_();
      return dump({{"x", r.x / k}, {"y", r.y / k}, {"w", r.w / k}, {"h", r.h / k}});
    }
    const Vec2 p = box->worldRect().centre();
    // Looked up before the tap, which may change what lies at p.
    SceneObject* reached = tapTarget(rt, p);
    rt.tap(p);
    return dump({{"tapped", reached ? json(reached->name()) : json(nullptr)}});
  }
  if (cmd == "back" && args == 0) {
    rt.pressBack();
    return dump(now);
  }
  if ((cmd == "pause" || cmd == "resume") && args == 0) {
    rt.pause(cmd == "pause");
    return dump(now);
  }
  if (cmd == "clock" && args == 1) {
    const auto s = number(w[1]);
    if (!s) return dump(error("clock takes a number of seconds, not \"" + w[1] + "\""));
    platform_.advanceClock(*s);
    return dump({{"now", formatIso(platform_.localNowTicks())}});
  }
  if (cmd == "call" && args == 2) {
    std::vector<Component*> all;
    rt.root().collect(all, false);
    // The first active component of the class decides: if it has neither a call nor a sequence of
    // that name, the search ends and the answer is false.
    for (Component* c : all) {
      if (c->className() != w[1] || !c->isActive()) continue;
      if (const auto* fn = c->methods().findCall(w[2])) {
        (*fn)(*c);
        return dump({{"called", true}});
      }
      if (c->methods().findSequence(w[2])) {
        c->startSequence(w[2]);
        return dump({{"called", true}});
      }
      break;
    }
    return dump({{"called", false}});
  }
  if (cmd == "store-int" && args == 2) {
    const auto v = whole(w[2]);
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
      return dump(error("store-int takes a 32-bit whole number, not \"" + w[2] + "\""));
    store.setInt(w[1], static_cast<int>(*v));
    return dump({{"ok", true}});
  }
  // One argument is enough, so a key alone stores an empty string.
  if (cmd == "store-str" && args >= 1) {
    store.setString(w[1], restAfter(line, 2));
    return dump({{"ok", true}});
  }
  if (cmd == "store-del" && args == 1) {
    store.deleteKey(w[1]);
    return dump({{"ok", true}});
  }
  if (cmd == "state" && args == 0) {
    // The time goes in first and, as this json type keeps insertion order, stays at the head of
    // the report.
    json out = now;
    out.update(app::report::state(rt, session_.windows()));
    return dump(out);
  }
  if (cmd == "grid" && args == 0) return dump(app::report::grid(rt));
  if (cmd == "word" && args == 0) return dump(app::report::word(rt));
  if (cmd == "text" && args == 2) {
    SceneObject* target = nullptr;
    if (auto e = find(w[1], w[2], target)) return dump(*e);
    const Label* label = target->get<Label>();
    if (!label) label = target->getInChildren<Label>(true);
    if (!label) return dump(error("\"" + w[2] + "\" shows no text"));
    return dump({{"text", label->text}});
  }
  return dump(error("unknown command or wrong arguments: \"" + cmd + "\""));
}

}  // namespace mg::web
