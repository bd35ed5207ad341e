#include "app/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/SceneReport.h"
#include "render/SceneRenderer.h"
#include "app/SoftwarePainter.h"
#include "engine/CalendarTime.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Box.h"
#include "engine/ui/Label.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapCatcher.h"
#include "scene/Theme.h"

namespace mg::app {

using json = nlohmann::ordered_json;

namespace {

// Words of a line up to a comment: '#' at the start of a word starts one.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) {
    if (w.starts_with('#')) break;
    out.push_back(w);
  }
  return out;
}

// The text after the first `n` words (store-str values may hold spaces).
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
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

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
  for (SceneObject* o = rt.hitTest(p); o; o = o->parent()) {
    if (auto* b = o->get<PushButton>()) return b->canBePressed() ? o : nullptr;
    if (auto* c = o->get<TapCatcher>(); c && c->isActive()) return o;
  }
  return nullptr;
}

}  // namespace

HeadlessDriver::HeadlessDriver(GameSession& session, Platform& platform, const FontLibrary* fonts)
    : session_(session), platform_(platform), fonts_(fonts) {}

json HeadlessDriver::timeNow() { return {{"t", rounded(session_.runtime().time())}}; }

void HeadlessDriver::frames(long n) {
  for (long i = 0; i < n; ++i) session_.runtime().step(kFrame);
}

std::optional<json> HeadlessDriver::execute(std::string_view line) {
  const auto w = words(line);
  if (w.empty()) return std::nullopt;
  const std::string& cmd = w[0];
  const size_t args = w.size() - 1;
  Runtime& rt = session_.runtime();
  KeyValueStore& store = rt.store();

  if (cmd == "wait" && args == 1) {
    const auto s = number(w[1]);
    if (!s || *s < 0) return error("wait takes a number of seconds, not \"" + w[1] + "\"");
    frames(static_cast<long>(std::ceil(*s / kFrame - 1e-6)));
    return timeNow();
  }
  if (cmd == "frames" && args == 1) {
    const auto n = whole(w[1]);
    if (!n || *n < 0) return error("frames takes a whole number, not \"" + w[1] + "\"");
    frames(*n);
    return timeNow();
  }
  if (cmd == "tap" && (args == 1 || args == 2)) return tap(w[1], args == 2 ? w[2] : std::string());
  if (cmd == "back" && args == 0) {
    rt.pressBack();
    frames(1);
    return timeNow();
  }
  if ((cmd == "pause" || cmd == "resume") && args == 0) {
    rt.pause(cmd == "pause");
    return timeNow();
  }
  if (cmd == "clock" && args == 1) {
    const auto s = number(w[1]);
    if (!s) return error("clock takes a number of seconds, not \"" + w[1] + "\"");
    platform_.advanceClock(*s);
    return json{{"now", formatIso(platform_.localNowTicks())}};
  }
  if (cmd == "restart" && args == 0) {
    session_.restart();
    return timeNow();
  }
  if (cmd == "call" && args == 2) return call(w[1], w[2]);
  if (cmd == "store-int" && args == 2) {
    const auto v = whole(w[2]);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return error("store-int takes a 32-bit whole number, not \"" + w[2] + "\"");
    store.setInt(w[1], static_cast<int>(*v));
    return json{{"ok", true}};
  }
  if (cmd == "store-str" && args >= 1) {
    store.setString(w[1], restAfter(line, 2));
    return json{{"ok", true}};
  }
  if (cmd == "store-del" && args == 1) {
    store.deleteKey(w[1]);
    return json{{"ok", true}};
  }
  if (cmd == "state" && args == 0) {
    json out = timeNow();
    out.update(report::state(rt, session_.windows()));
    return out;
  }
  if (cmd == "grid" && args == 0) return report::grid(rt);
  if (cmd == "word" && args == 0) return report::word(rt);
  if (cmd == "text" && args == 2) return text(w[1], w[2]);
  if (cmd == "shot" && args == 1) return shot(w[1]);
  if (cmd == "quit" && args == 0) {
    session_.quit();
    finished_ = true;
    return json{{"quit", true}};
  }
  static const char* known[] = {"wait", "frames", "tap", "back", "pause", "resume", "clock", "restart", "call",
                                "store-int", "store-str", "store-del", "state", "grid", "word", "text", "shot", "quit"};
  for (const char* k : known)
    if (cmd == k) return error("wrong arguments for \"" + cmd + "\"");
  return error("unknown command \"" + cmd + "\"");
}

json HeadlessDriver::tap(const std::string& windowName, const std::string& objectName) {
  Runtime& rt = session_.runtime();
  SceneObject* window = rt.findObject(windowName);
  if (!window) return error("no object named \"" + windowName + "\"");
  SceneObject* target = objectName.empty() ? window : window->find(objectName);
  if (!target) return error("no object named \"" + objectName + "\" in \"" + windowName + "\"");
  const Box* box = target->get<Box>();
  if (!box) return error("\"" + target->name() + "\" has no box to tap");
  const Vec2 p = box->worldRect().centre();
  SceneObject* reached = tapTarget(rt, p);
  const json name = reached ? json(reached->name()) : json(nullptr);
  rt.tap(p);
  frames(1);
  return json{{"tapped", name}};
}

json HeadlessDriver::call(const std::string& className, const std::string& method) {
  Runtime& rt = session_.runtime();
  std::vector<Component*> all;
  rt.root().collect(all, false);
  for (Component* c : all) {
    if (c->className() != className || !c->isActive()) continue;
    if (const auto* fn = c->methods().findCall(method)) {
      (*fn)(*c);
      return json{{"called", true}};
    }
    if (c->methods().findSequence(method)) {
      c->startSequence(method);
      return json{{"called", true}};
    }
    return json{{"called", false}};
  }
  return json{{"called", false}};
}

json HeadlessDriver::text(const std::string& windowName, const std::string& objectName) {
  Runtime& rt = session_.runtime();
  SceneObject* window = rt.findObject(windowName);
  if (!window) return error("no object named \"" + windowName + "\"");
  SceneObject* target = window->find(objectName);
  if (!target) return error("no object named \"" + objectName + "\" in \"" + windowName + "\"");
  const Label* label = target->get<Label>();
  if (!label) label = target->getInChildren<Label>(true);
  if (!label) return error("\"" + objectName + "\" shows no text");
  return json{{"text", label->text}};
}

json HeadlessDriver::shot(const std::string& file) {
  Runtime& rt = session_.runtime();
  const Vec2 canvas = rt.canvasSize();
  const Viewport vp = Viewport::fit(static_cast<int>(canvas.x), static_cast<int>(canvas.y), canvas);
  SoftwarePainter painter(vp.pixelWidth, vp.pixelHeight, fonts_);
  SceneRenderer renderer;
  renderer.canvas = theme::background;
  renderer.render(rt.root(), vp, painter);
  if (!painter.savePng(file)) return error("cannot write \"" + file + "\"");
  return json{{"shot", file}};
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!finished_ && std::getline(in, line)) {
    if (auto answer = execute(line)) out << answer->dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  }
  if (!finished_) session_.quit();
  return 0;
}

}  // namespace mg::app
