// The game in a browser tab, a thin shell over the front-end core. The page
// (web/page/main.js) owns the event loop: it hands the game its events and the real time,
// asks for a frame only while something moves, and sleeps on a timer until the next due
// call when all is still.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/ProfileManager.h"
#include "driver/Driver.h"
#include "driver/FrontEnd.h"
#include "engine/CalendarTime.h"
#include "engine/Event.h"
#include "engine/LanguageNames.h"
#include "engine/Motion.h"
#include "engine/Log.h"
#include "localization/LocalizationManager.h"
#include "scene/Theme.h"
#include "services/JsonLinesAnalytics.h"
#include "web/src/Bridge.h"
#include "web/src/CanvasPainter.h"
#include "web/src/CanvasTextMeasurer.h"
#include "web/src/IndexedDbStore.h"
#include "web/src/LoopLayer.h"
#include "web/src/PageTransfer.h"
#include "web/src/WebAudioDevice.h"
#include "web/src/WebPlatform.h"

namespace mg::web {
namespace {

using json = nlohmann::ordered_json;

// How frames are drawn: by the areas that changed, whole every frame (to measure
// against), or by areas with each frame also drawn whole on a second canvas (the tests
// compare the two).
enum class Redraw { Areas, Whole, Compare };

// What the page tells the game at boot, as one JSON object: the page's query (seed, now,
// ads, analytics, redraw) and the browser's locale, time and time zone.
struct Boot {
  std::optional<uint64_t> seed;
  std::optional<int64_t> nowLocalTicks;
  bool simulatedAds = false;
  bool analytics = true;
  bool layers = true;  // a looping scale on a layer of the page's own (off: ?layers=off)
  Redraw redraw = Redraw::Areas;
  std::string language;
  double unixMs = 0;
  int utcOffsetSeconds = 0;

  static Boot read(const std::string& text);
};

Boot Boot::read(const std::string& text) {
  Boot b;
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) Log::error("the page's start options are no JSON object: " + text);
  auto str = [&](const char* key) {
    const auto it = j.is_object() ? j.find(key) : j.end();
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  auto num = [&](const char* key) {
    const auto it = j.is_object() ? j.find(key) : j.end();
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  if (const std::string seed = str("seed"); !seed.empty()) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(seed.c_str(), &end, 10);
    if (end && !*end)
      b.seed = v;
    else
      Log::error("seed takes a whole number, not \"" + seed + "\"");
  }
  if (const std::string now = str("now"); !now.empty()) {
    b.nowLocalTicks = parseIso(now);
    if (!b.nowLocalTicks) Log::error("now takes YYYY-MM-DDTHH:MM:SS, not \"" + now + "\"");
  }
  b.simulatedAds = str("ads") == "simulated";
  b.layers = str("layers") != "off";
  b.analytics = !j.is_object() || !j.contains("analytics") || j["analytics"] != false;
  const std::string r = str("redraw");
  if (r == "whole")
    b.redraw = Redraw::Whole;
  else if (r == "compare")
    b.redraw = Redraw::Compare;
  else if (!r.empty() && r != "areas")
    Log::error("redraw takes areas, whole or compare, not \"" + r + "\"");
  const std::string locale = str("locale");
  b.language = languageNameFromLocale(locale.empty() ? "en" : locale.c_str());
  b.unixMs = num("unixMs");
  b.utcOffsetSeconds = static_cast<int>(num("utcOffsetSeconds"));
  return b;
}

// The driver's front-end part in the browser: boxes in CSS pixels of the canvas (the page
// adds where the canvas lies), and shot and restart finished by the page, which answers
// {"later": "shot"} or {"later": "restart"} with a data URL or a reload. A page cannot end
// its tab, so quit is refused.
class WebDriverHost final : public DriverHost {
 public:
  WebDriverHost(FrontEnd& core, const double& ratio) : core_(core), ratio_(ratio) {}
  PixelRect toScreen(const Rect& canvasRect) const override {
    const PixelRect r = core_.viewport().toPixels(canvasRect);
    const float k = static_cast<float>(ratio_);
    return {r.x / k, r.y / k, r.w / k, r.h / k};
  }
  json shot(const std::string&) override { return {{"later", "shot"}}; }
  json restart() override { return {{"later", "restart"}}; }
  json quit() override { return {{"error", "quit is refused in the browser: close the tab instead"}}; }
  void showRedraw(bool on) override {
    core_.redraw().showRedraw = on;
    if (onShowRedraw) onShowRedraw(on);
    core_.redrawSoon();
  }
  std::function<void(bool)> onShowRedraw;

 private:
  FrontEnd& core_;
  const double& ratio_;
};

class WebGame {
 public:
  explicit WebGame(const Boot& boot);

  FrontEnd& core() { return core_; }
  // The canvas's size in device pixels; the first one starts the game.
  void resize(int pixelWidth, int pixelHeight, double pixelRatio);
  // Page coordinates are CSS pixels of the canvas.
  Vec2 pixels(double cssX, double cssY) const {
    return {static_cast<float>(cssX * ratio_), static_cast<float>(cssY * ratio_)};
  }
  // A picture the page has decoded (or given up on) since it was first asked to draw it.
  void pictureArrived(const std::string& siteFile);
  std::string command(const std::string& line);
  std::string answer(int id);
  // Whether a settle command's scene has come to rest (the page polls it between frames).
  bool settled(int id) const {
    auto it = steps_.find(id);
    return it == steps_.end() || !it->second.until || it->second.until();
  }
  WebAudioDevice& audio() { return *audio_; }
  IndexedDbStore& store() { return *store_; }
  // One wake of the game at `now`; the answer is when to wake next (see FrontEnd::wake).
  double frame(double now, bool force);
  // A pointer event at `now`: a release first brings a loop shown apart up to its time, so
  // the tap meets the widget where the page shows it.
  void pointer(FrontEnd::Press press, Vec2 pixels, double now);
  void pause(bool paused, double now);
  // Draws what changed, the widget on the page's layer included (for a shot).
  void drawAll();

 private:
  bool layerChanged();
  void drawn(const std::vector<PixelRect>& areas);

  Redraw redraw_;
  WebPlatform platform_;
  FrontEnd core_;
  // Made at once (the page fills the store before the game starts); the core's from then.
  std::unique_ptr<IndexedDbStore> storeToGive_ = std::make_unique<IndexedDbStore>();
  std::unique_ptr<WebAudioDevice> audioToGive_ = std::make_unique<WebAudioDevice>();
  IndexedDbStore* store_ = storeToGive_.get();
  WebAudioDevice* audio_ = audioToGive_.get();
  bool analytics_;
  bool simulatedAds_;
  CanvasPainter painter_{0};
  CanvasPainter comparePainter_{1};
  LoopLayer layer_{core_, 2};
  bool layers_;
  EventLink notificationLink_;
  double ratio_ = 1;
  WebDriverHost host_{core_, ratio_};
  std::unique_ptr<Driver> driver_;
  std::map<int, Driver::Step> steps_;  // commands whose time is passing in the page
  int lastStep_ = 0;
};

WebGame::WebGame(const Boot& b)
    : redraw_(b.redraw),
      platform_(ticksFromUnixSeconds(b.unixMs / 1000), b.utcOffsetSeconds, b.language),
      core_(platform_, FrontEnd::Options{.seed = b.seed, .assets = "/assets"}),
      analytics_(b.analytics),
      simulatedAds_(b.simulatedAds),
      layers_(b.layers && b.redraw != Redraw::Whole) {
  if (b.nowLocalTicks) platform_.setClockLocal(*b.nowLocalTicks);
  core_.setMeasurer(std::make_unique<CanvasTextMeasurer>());
  core_.setPainter(&painter_);
  core_.renderer().letterbox = theme::background;
  core_.redraw().areasOnly = b.redraw != Redraw::Whole;
  core_.onDrawn = [this](const std::vector<PixelRect>& areas) { drawn(areas); };
  // Browsers ask the player for notifications only from a tap: the switch's tap is one.
  layer_.allowed = layers_;
  host_.onShowRedraw = [this](bool on) {
    // The outlines show what the game's canvas redraws: the game draws everything then.
    layer_.allowed = layers_ && !on;
    if (on) layer_.end();
  };
  notificationLink_ = EventLink(ProfileManager::OnNotificationStatusChangedEvent, [](bool on) {
    if (on) mgAskNotificationPermission();
  });
}

void WebGame::resize(int pw, int ph, double ratio) {
  ratio_ = ratio > 0 ? ratio : 1;
  layer_.end();  // placed again at the next frame
  // A phone's canvas takes the screen's shape: the full width, taller than 9:16.
  core_.setScreen(pw, ph);
  if (core_.started()) return;
  ServiceChoice services;
  services.simulatedAds = simulatedAds_;
  if (analytics_)
    services.analytics =
        std::make_unique<JsonLinesAnalytics>([](const std::string& line) { mgConsole(0, ("analytics " + line).c_str()); });
  core_.start({std::move(storeToGive_), std::move(audioToGive_), std::move(services)});
  driver_ = std::make_unique<Driver>(core_.session(), platform_, host_);
}

void WebGame::pictureArrived(const std::string& file) {
  layer_.end();  // its picture may be the one that arrived
  core_.redraw().redrawWhere([&](const DrawCommand& c) { return CanvasPainter::siteFile(c.pictureFile) == file; });
  core_.redrawSoon();
}

// Only the areas that changed were drawn again, over what the canvas kept from the last
// frame; the page hears how much.
void WebGame::drawn(const std::vector<PixelRect>& areas) {
  double pixels = 0;
  for (const PixelRect& a : areas) pixels += static_cast<double>(a.w) * a.h;
  if (redraw_ == Redraw::Compare) core_.renderer().render(core_.shown()->root(), core_.viewport(), comparePainter_);
  if (!areas.empty() || redraw_ == Redraw::Compare) mgFrameDrawn(core_.redraw().lastWasFull() ? 1 : 0, pixels);
}

bool WebGame::layerChanged() {
  if (!layer_.update()) return false;
  core_.drawIfChanged();  // in the same task, so the page never shows the widget twice or not at all
  return true;
}

double WebGame::frame(double now, bool force) {
  const double next = core_.wake(now, force);
  return layerChanged() ? core_.untilDue(now) : next;
}

void WebGame::pointer(FrontEnd::Press press, Vec2 pixels, double now) {
  if (press == FrontEnd::Press::Up && layer_.on()) frame(now, true);
  core_.pointer(press, pixels);
}

void WebGame::pause(bool paused, double now) {
  if (paused) layer_.end();  // the page's animation keeps no time while hidden; begun again after
  core_.setPaused(paused, now);
  layerChanged();
}

void WebGame::drawAll() {
  layer_.end();
  core_.drawIfChanged();
}

std::string dump(const Driver::json& j) { return j.dump(-1, ' ', false, Driver::json::error_handler_t::replace); }

// A command's step for the page: {"id", "frames", "seconds"}; the page lets that much
// time pass and then asks for the answer. A settle step also says "settle": the page then
// polls settled() and answers as soon as it holds, the seconds being its longest wait.
std::string WebGame::command(const std::string& line) {
  if (!driver_) return R"({"error":"the game has not started"})";
  core_.poke();
  auto step = driver_->parse(line);
  if (!step) return R"({"error":"a blank line or a comment is no command"})";
  const int id = ++lastStep_;
  const long frames = step->frames;
  const double seconds = step->seconds;
  const bool settle = static_cast<bool>(step->until);
  steps_[id] = std::move(*step);
  Driver::json out{{"id", id}, {"frames", frames}, {"seconds", seconds}};
  if (settle) out["settle"] = true;
  return dump(out);
}

std::string WebGame::answer(int id) {
  auto it = steps_.find(id);
  if (it == steps_.end()) return R"({"error":"no such command"})";
  Driver::Step step = std::move(it->second);
  steps_.erase(it);
  return dump(step.answer ? step.answer() : driver_->timeNow());
}

std::unique_ptr<WebGame> game;

}  // namespace
}  // namespace mg::web

using mg::web::game;

extern "C" {

// The page makes the game from its start options (one JSON object), hands it the saved
// values, then gives it its canvas size, which builds and starts the scene.
EMSCRIPTEN_KEEPALIVE int mgStart(const char* options) {
  mg::Log::setQuiet(true);
  mg::Log::addSink([](mg::LogLevel level, std::string_view line) {
    const int l = level == mg::LogLevel::Error ? 2 : level == mg::LogLevel::Warning ? 1 : 0;
    if (level != mg::LogLevel::Debug) mgConsole(l, std::string(line).c_str());
  });
  game = std::make_unique<mg::web::WebGame>(mg::web::Boot::read(options));
  mg::web::installPageTransfer(game->core());
  return 1;
}

EMSCRIPTEN_KEEPALIVE void mgLoadEntry(const char* key, int isInt, int intValue, const char* stringValue) {
  if (game) game->store().load(key, isInt != 0, intValue, stringValue);
}

EMSCRIPTEN_KEEPALIVE void mgResize(int pixelWidth, int pixelHeight, double ratio) {
  if (game) game->resize(pixelWidth, pixelHeight, ratio);
}
// When to wake next: 0 at the next animation frame, seconds, or Infinity (an event will).
EMSCRIPTEN_KEEPALIVE double mgFrame(double now, int force) {
  return game ? game->frame(now, force != 0) : mg::FrontEnd::kIdle;
}
// Phases 0 down, 1 move, 2 up, 3 cancel, in CSS pixels of the canvas, at `now`.
EMSCRIPTEN_KEEPALIVE void mgPointer(int phase, double x, double y, double now) {
  using Press = mg::FrontEnd::Press;
  if (!game) return;
  const Press press = phase == 0 ? Press::Down : phase == 1 ? Press::Move : phase == 2 ? Press::Up : Press::Cancel;
  game->pointer(press, game->pixels(x, y), now);
}
EMSCRIPTEN_KEEPALIVE void mgWheel(double x, double y, double notches) {
  if (game) game->core().wheel(game->pixels(x, y), static_cast<float>(notches));
}
// A key of the game (KeyPlay::Key's order) went down (1) or up (0); `repeat`: held.
EMSCRIPTEN_KEEPALIVE void mgKey(int key, int down, int repeat) {
  using Key = mg::FrontEnd::Key;
  if (!game || key < 0 || key > static_cast<int>(Key::Erase)) return;
  if (down) game->core().keyDown(static_cast<Key>(key), repeat != 0);
  else game->core().keyUp(static_cast<Key>(key));
}
// The system asks for reduced motion (1) or not (0).
EMSCRIPTEN_KEEPALIVE void mgSystemMotion(int reduced) {
  mg::motion::setSystemReduced(reduced != 0);
  if (game) game->core().redrawSoon();
}
EMSCRIPTEN_KEEPALIVE void mgTyped(const char* text, int repeat) {
  if (game && text) game->core().typed(text, repeat != 0);
}
EMSCRIPTEN_KEEPALIVE void mgBack() {
  if (game) game->core().back();
}
EMSCRIPTEN_KEEPALIVE void mgPause(int paused, double now) {
  if (game) game->pause(paused != 0, now);
}
EMSCRIPTEN_KEEPALIVE void mgRedraw() {
  if (game) game->core().redrawSoon();
}
EMSCRIPTEN_KEEPALIVE void mgInvalidate() {
  if (game) game->core().invalidate();
}
EMSCRIPTEN_KEEPALIVE void mgPictureArrived(const char* file) {
  if (game) game->pictureArrived(file);
}
// Draws only when something changed since the last frame, so the redrawn areas' outlines
// stay in what a shot shows.
EMSCRIPTEN_KEEPALIVE void mgDraw() {
  if (game) game->drawAll();
}
// The browser refused storage: the player hears it in the game's language.
EMSCRIPTEN_KEEPALIVE void mgStorageRefused() {
  if (!game) return;
  const auto text = mg::LocalizationManager::Instance().GetLocalizedTextForTag("txtSaveInMemory");
  mgShowNotice(text ? text->c_str() : "");
}
EMSCRIPTEN_KEEPALIVE void mgTrackEnded(int track) {
  if (game) game->audio().trackEnded(track);
}
// The answers live until the next call.
EMSCRIPTEN_KEEPALIVE const char* mgCommand(const char* line) {
  static std::string text;
  text = game ? game->command(line) : R"({"error":"the game has not started"})";
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int mgSettled(int id) { return game && game->settled(id) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* mgAnswer(int id) {
  static std::string text;
  text = game ? game->answer(id) : R"({"error":"the game has not started"})";
  return text.c_str();
}
}
