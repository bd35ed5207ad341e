// The game in a browser tab. The page (web/page/game.js) owns the event loop: it hands the
// game its events and the real time, asks for a frame only while something moves, and
// sleeps on a timer until the next due call when all is still.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <map>
#include <string>

#include "driver/Driver.h"
#include "driver/GameSession.h"
#include "render/AreaRedraw.h"
#include "render/PointerGesture.h"
#include "render/SceneRenderer.h"
#include "render/Viewport.h"
#include "audio/ProfileManager.h"
#include "engine/CalendarTime.h"
#include "engine/Event.h"
#include "engine/LanguageNames.h"
#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "localization/LocalizationManager.h"
#include "scene/Theme.h"
#include "services/AdNetwork.h"
#include "services/AnalyticManager.h"
#include "services/DevelopmentHostAds.h"
#include "services/JsonLinesAnalytics.h"
#include "services/LoggingSocialSdk.h"
#include "services/ReviewFlow.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SimulatedReviewFlow.h"
#include "services/SocialSdk.h"
#include "web/src/Bridge.h"
#include "web/src/CanvasPainter.h"
#include "web/src/IndexedDbStore.h"
#include "web/src/WebAudioDevice.h"
#include "web/src/WebPlatform.h"

namespace mg::web {
namespace {

constexpr double kMaxFrame = 0.1;     // a longer gap (a stall) is not played as one frame
constexpr float kDragThreshold = 24;  // canvas units before a press becomes a drag

// How frames are drawn: by the areas that changed, whole every frame (to measure
// against), or by areas with each frame also drawn whole on a second canvas (the tests
// compare the two).
enum class Redraw { Areas, Whole, Compare };

struct Options {
  std::optional<uint64_t> seed;
  std::optional<int64_t> nowLocalTicks;
  bool simulatedAds = false;
  bool analytics = true;
  Redraw redraw = Redraw::Areas;
};

// The driver's front-end part in the browser: boxes in CSS pixels of the canvas (the page
// adds where the canvas lies), and shot and restart finished by the page, which answers
// {"later": "shot"} or {"later": "restart"} with a data URL or a reload. A page cannot end
// its tab, so quit is refused.
class WebDriverHost final : public DriverHost {
 public:
  WebDriverHost(const Viewport& viewport, const double& ratio, std::function<void(bool)> showRedraw)
      : viewport_(viewport), ratio_(ratio), showRedraw_(std::move(showRedraw)) {}
  PixelRect toScreen(const Rect& canvasRect) const override {
    const PixelRect r = viewport_.toPixels(canvasRect);
    const float k = static_cast<float>(ratio_);
    return {r.x / k, r.y / k, r.w / k, r.h / k};
  }
  json shot(const std::string&) override { return {{"later", "shot"}}; }
  json restart() override { return {{"later", "restart"}}; }
  json quit() override { return {{"error", "quit is refused in the browser: close the tab instead"}}; }
  void showRedraw(bool on) override { showRedraw_(on); }

 private:
  const Viewport& viewport_;
  const double& ratio_;
  std::function<void(bool)> showRedraw_;
};

class WebGame {
 public:
  WebGame(const Options& options, double unixMs, int utcOffsetSeconds, std::string language);
  ~WebGame();

  double frame(double now, bool force);
  void resize(int pixelWidth, int pixelHeight, double pixelRatio);
  void pointer(int phase, double cssX, double cssY);
  void wheel(double cssX, double cssY, double notches);
  void back();
  void pause(bool paused, double now);
  void redraw() { dirty_ = true; }
  // The whole canvas again (it lost its pixels).
  void invalidate() {
    redraw_.invalidate();
    dirty_ = true;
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
  void draw();
  // Draws only when something changed since the last frame, so the redrawn areas' outlines
  // stay in what a shot shows.
  void drawIfChanged() {
    if (dirty_) draw();
  }
  WebAudioDevice& audio() { return audio_; }
  IndexedDbStore& store() { return store_; }

 private:
  Vec2 toCanvas(double cssX, double cssY) const {
    return viewport_.toCanvas(static_cast<float>(cssX * ratio_), static_cast<float>(cssY * ratio_));
  }
  void attachServices(Runtime& rt);

  Options options_;
  WebPlatform platform_;
  RandomSource random_;
  IndexedDbStore store_;
  AssetLibrary assets_{"/assets"};
  WebAudioDevice audio_;
  CanvasTextMeasurer measurer_;
  CanvasPainter painter_{0};
  CanvasPainter comparePainter_{1};
  SceneRenderer renderer_;
  AreaRedraw redraw_{measurer_};
  EventLink languageLink_;
  Viewport viewport_;
  double ratio_ = 1;
  std::unique_ptr<JsonLinesAnalytics> analytics_;
  std::unique_ptr<AdNetwork> ads_;
  LoggingSocialSdk social_;
  SimulatedReviewFlow review_;
  EventLink notificationLink_;
  std::unique_ptr<GameSession> session_;
  WebDriverHost host_{viewport_, ratio_, [this](bool on) {
                        redraw_.showRedraw = on;
                        dirty_ = true;
                      }};
  std::unique_ptr<Driver> driver_;
  std::map<int, Driver::Step> steps_;  // commands whose time is passing in the page
  int lastStep_ = 0;
  PointerGesture gesture_{kDragThreshold};
  double last_ = -1;
  bool paused_ = false;
  bool dirty_ = true;
  bool input_ = false;

};

WebGame::WebGame(const Options& o, double unixMs, int offsetSeconds, std::string language)
    : options_(o),
      platform_(ticksFromUnixSeconds(unixMs / 1000), offsetSeconds, std::move(language)),
      random_(o.seed ? RandomSource(*o.seed) : RandomSource::fromOperatingSystem()) {
  if (o.nowLocalTicks) platform_.setClockLocal(*o.nowLocalTicks);
  Platform::setCurrent(&platform_);
  RandomSource::setCurrent(&random_);
  if (o.analytics) {
    analytics_ = std::make_unique<JsonLinesAnalytics>([](const std::string& line) { mgConsole(0, ("analytics " + line).c_str()); });
    AnalyticManager::setServices(analytics_.get(), analytics_.get(), analytics_.get());
  } else {
    AnalyticManager::setServices(nullptr, nullptr, nullptr);
  }
  SocialSdk::setCurrent(&social_);
  ReviewFlow::setCurrent(&review_);
  // Browsers ask the player for notifications only from a tap: the switch's tap is one.
  notificationLink_ = EventLink(ProfileManager::OnNotificationStatusChangedEvent, [](bool on) {
    if (on) mgAskNotificationPermission();
  });
  renderer_.canvas = theme::background;
  renderer_.letterbox = theme::background;
  redraw_.areasOnly = o.redraw != Redraw::Whole;
  // New words everywhere: one whole frame rather than areas over most of it.
  languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent, [this](const std::string&) { invalidate(); });
}

WebGame::~WebGame() {
  if (session_) session_->quit();
  session_.reset();
  AdNetwork::setCurrent(nullptr);
  AnalyticManager::setServices(nullptr, nullptr, nullptr);
  SocialSdk::setCurrent(nullptr);
  ReviewFlow::setCurrent(nullptr);
  RandomSource::setCurrent(nullptr);
  Platform::setCurrent(nullptr);
}

void WebGame::attachServices(Runtime& rt) {
  AdNetwork::setCurrent(nullptr);
  if (options_.simulatedAds)
    ads_ = std::make_unique<SimulatedAdNetwork>(rt);
  else
    ads_ = std::make_unique<DevelopmentHostAds>();
  AdNetwork::setCurrent(ads_.get());
}

void WebGame::resize(int pw, int ph, double ratio) {
  ratio_ = ratio > 0 ? ratio : 1;
  if (!session_) {
    session_ = std::make_unique<GameSession>(GameSession::Services{&store_, &assets_, &audio_, &measurer_},
                                             [this](Runtime& rt, Windows&) { attachServices(rt); },
                                             [] { AdNetwork::setCurrent(nullptr); });
    session_->setScreen(pw, ph);  // the scene learns the screen's size before it loads
    session_->start();
    driver_ = std::make_unique<Driver>(*session_, platform_, host_);
  }
  // A phone's canvas takes the screen's shape: the full width, taller than 9:16.
  session_->setScreen(pw, ph);
  viewport_ = session_->viewport();
  invalidate();  // a canvas given a new size has lost its pixels
}

void WebGame::pictureArrived(const std::string& file) {
  redraw_.redrawWhere([&](const DrawCommand& c) { return CanvasPainter::siteFile(c.pictureFile) == file; });
  dirty_ = true;
}

// Only the areas that changed are drawn again, over what the canvas kept from the last
// frame.
void WebGame::draw() {
  SceneObject& root = session_->runtime().root();
  const auto& areas = redraw_.frame(renderer_, root, viewport_, painter_);
  double pixels = 0;
  for (const PixelRect& a : areas) pixels += static_cast<double>(a.w) * a.h;
  if (options_.redraw == Redraw::Compare) renderer_.render(root, viewport_, comparePainter_);
  if (!areas.empty() || options_.redraw == Redraw::Compare) mgFrameDrawn(redraw_.lastWasFull() ? 1 : 0, pixels);
  dirty_ = false;
}

// One wake of the page: plays the time since the last frame when something is due, draws
// when anything changed, and answers when to wake next: 0 at the next animation frame,
// a number of seconds, or -1 for never (until an event).
double WebGame::frame(double now, bool force) {
  if (!session_) return -1;
  Runtime& rt = session_->runtime();
  if (last_ < 0) last_ = now;
  const double elapsed = std::max(0.0, now - last_);
  if (paused_) {
    last_ = now;
    platform_.advanceClock(elapsed);  // the device clock keeps real time in the background
    if (dirty_) draw();
    return -1;
  }
  const double due = rt.nextDueTime() - rt.time();
  if (force || dirty_ || input_ || due <= elapsed + 0.0005) {
    last_ = now;
    // Step straight to a due moment after a sleep, but never play a stall as one frame;
    // real time not played still moves the device clock.
    double dt = std::min(elapsed, kMaxFrame);
    if (std::isfinite(due) && due > kMaxFrame) dt = std::min(elapsed, due);
    if (elapsed > dt) platform_.advanceClock(elapsed - dt);
    input_ = false;
    rt.step(dt);
    draw();
  }
  const double gap = rt.nextDueTime() - rt.time() - (now - last_);
  if (dirty_ || gap <= 0) return 0;
  return std::isfinite(gap) ? gap : -1;
}

void WebGame::pointer(int phase, double x, double y) {
  if (!session_ || paused_) return;
  Runtime& rt = session_->runtime();
  const Vec2 p = toCanvas(x, y);
  switch (phase) {
    case 0:
      gesture_.down(p);
      break;
    case 1:
      if (auto dy = gesture_.move(p)) {
        rt.scroll(gesture_.start(), *dy);
        input_ = true;
      }
      break;
    case 2:
      if (auto tapAt = gesture_.up(p)) {
        rt.tap(*tapAt);
        input_ = true;
      }
      break;
    default:
      gesture_.cancel();
      break;
  }
}

void WebGame::wheel(double x, double y, double notches) {
  if (!session_ || paused_) return;
  constexpr float kWheelStep = 96;  // canvas units per notch, as on the desktop
  session_->runtime().scroll(toCanvas(x, y), static_cast<float>(notches) * kWheelStep);
  input_ = true;
}

void WebGame::back() {
  if (!session_ || paused_) return;
  session_->runtime().pressBack();
  input_ = true;
}

void WebGame::pause(bool paused, double now) {
  if (!session_ || paused == paused_) return;
  if (paused) frame(now, false);  // play up to the moment the page hides
  Log::info(paused ? "the page is hidden: the game pauses" : "the page is visible again: the game resumes");
  if (!paused) {
    platform_.advanceClock(std::max(0.0, now - last_));
    last_ = now;
  }
  paused_ = paused;
  gesture_.cancel();
  session_->runtime().pause(paused);
  dirty_ = true;
  input_ = true;
}

std::string dump(const Driver::json& j) { return j.dump(-1, ' ', false, Driver::json::error_handler_t::replace); }

// A command's step for the page: {"id", "frames", "seconds"}; the page lets that much
// time pass and then asks for the answer. A settle step also says "settle": the page then
// polls settled() and answers as soon as it holds, the seconds being its longest wait.
std::string WebGame::command(const std::string& line) {
  if (!driver_) return R"({"error":"the game has not started"})";
  input_ = true;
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

// The page makes the game, hands it the saved values, then gives it its canvas size,
// which builds and starts the scene.
EMSCRIPTEN_KEEPALIVE int mgStart(const char* seed, const char* now, const char* ads, int analytics, const char* redraw,
                                 const char* locale, double unixMs, int utcOffsetSeconds) {
  mg::Log::setQuiet(true);
  mg::Log::addSink([](mg::LogLevel level, std::string_view line) {
    const int l = level == mg::LogLevel::Error ? 2 : level == mg::LogLevel::Warning ? 1 : 0;
    if (level != mg::LogLevel::Debug) mgConsole(l, std::string(line).c_str());
  });
  mg::web::Options o;
  if (*seed) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(seed, &end, 10);
    if (end && !*end) o.seed = v;
    else mg::Log::error(std::string("seed takes a whole number, not \"") + seed + "\"");
  }
  if (*now) {
    o.nowLocalTicks = mg::parseIso(now);
    if (!o.nowLocalTicks) mg::Log::error(std::string("now takes YYYY-MM-DDTHH:MM:SS, not \"") + now + "\"");
  }
  o.simulatedAds = std::string(ads) == "simulated";
  o.analytics = analytics != 0;
  const std::string r = redraw;
  if (r == "whole") o.redraw = mg::web::Redraw::Whole;
  else if (r == "compare") o.redraw = mg::web::Redraw::Compare;
  else if (!r.empty() && r != "areas") mg::Log::error("redraw takes areas, whole or compare, not \"" + r + "\"");
  game = std::make_unique<mg::web::WebGame>(o, unixMs, utcOffsetSeconds, mg::languageNameFromLocale(locale));
  return 1;
}

EMSCRIPTEN_KEEPALIVE void mgLoadEntry(const char* key, int isInt, int intValue, const char* stringValue) {
  if (game) game->store().load(key, isInt != 0, intValue, stringValue);
}

EMSCRIPTEN_KEEPALIVE void mgResize(int pixelWidth, int pixelHeight, double ratio) {
  if (game) game->resize(pixelWidth, pixelHeight, ratio);
}
EMSCRIPTEN_KEEPALIVE double mgFrame(double now, int force) { return game ? game->frame(now, force != 0) : -1; }
EMSCRIPTEN_KEEPALIVE void mgPointer(int phase, double x, double y) {
  if (game) game->pointer(phase, x, y);
}
EMSCRIPTEN_KEEPALIVE void mgWheel(double x, double y, double notches) {
  if (game) game->wheel(x, y, notches);
}
EMSCRIPTEN_KEEPALIVE void mgBack() {
  if (game) game->back();
}
EMSCRIPTEN_KEEPALIVE void mgPause(int paused, double now) {
  if (game) game->pause(paused != 0, now);
}
EMSCRIPTEN_KEEPALIVE void mgRedraw() {
  if (game) game->redraw();
}
EMSCRIPTEN_KEEPALIVE void mgInvalidate() {
  if (game) game->invalidate();
}
EMSCRIPTEN_KEEPALIVE void mgPictureArrived(const char* file) {
  if (game) game->pictureArrived(file);
}
EMSCRIPTEN_KEEPALIVE void mgDraw() {
  if (game) game->drawIfChanged();
}
// The browser refused storage: the player hears it in the game's language.
EMSCRIPTEN_KEEPALIVE void mgStorageRefused() {
  if (!game) return;
  const auto text = mg::LocalizationManager::Instance().GetLocalizedTextForTag("txtSaveInMemory");
  mgShowNotice(text ? text->c_str() : "");
}
// The save's database was gone when the page opened it again: it gets the whole progress.
EMSCRIPTEN_KEEPALIVE void mgStoreRewrite() {
  if (game) game->store().rewriteAll();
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
