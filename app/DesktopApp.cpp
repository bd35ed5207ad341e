#include "app/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>

#include "app/AppPaths.h"
#include "app/AppServices.h"
#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/ForegroundClock.h"
#include "driver/GameSession.h"
#include "app/MixerAudioDevice.h"
#include "app/WindowIcon.h"
#include "render/PointerGesture.h"
#include "render/SceneRenderer.h"
#include "app/SdlPainter.h"
#include "render/AreaRedraw.h"
#include "app/SoftwarePainter.h"
#include "render/Viewport.h"
#include "engine/DesktopPlatform.h"
#include "engine/Log.h"
#include "engine/RandomSource.h"
#include "app/LaunchTexts.h"
#include "app/SaveLaunch.h"
#include "app/SaveLock.h"
#include "render/CanvasFit.h"
#include "localization/LocalizationManager.h"
#include "services/FolderPushService.h"
#include "scene/Theme.h"

namespace mg::app {

namespace fs = std::filesystem;

namespace {

constexpr double kMaxFrame = 0.1;     // a longer gap (a stall) is not played as one frame
constexpr float kWheelStep = 96;      // canvas units per wheel notch
constexpr float kDragThreshold = 24;  // canvas units before a press becomes a drag

// One line on the terminal; the log file (when open) gets it too.
int fail(const std::string& message) {
  std::cerr << "mindgrid: " << message << "\n";
  Log::setQuiet(true);
  Log::error(message);
  Log::setQuiet(false);
  return 1;
}

// A portrait window of about 85 % of the usable display height, canvas-shaped.
void chooseWindowSize(const AppOptions& o, int& w, int& h) {
  if (o.windowWidth > 0) {
    w = o.windowWidth;
    h = o.windowHeight;
    return;
  }
  SDL_Rect usable{0, 0, 1080, 1920};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  h = std::max(320, static_cast<int>(usable.h * 0.85));
  w = static_cast<int>(std::lround(h * 1080.0 / 1920.0));
  if (w > usable.w && usable.w > 0) {
    w = usable.w;
    h = static_cast<int>(std::lround(w * 1920.0 / 1080.0));
  }
}

std::string timestampName() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S.png", &tm);
  return buf;
}

// Benchmarks ask for the moment of the first drawn frame through the environment.
void noteFirstFrame() {
  const char* file = std::getenv("MINDGRID_FIRST_FRAME_FILE");
  if (!file || !*file) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::ofstream(file) << (static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec) << "\n";
}

class Desktop {
 public:
  Desktop(const AppOptions& o) : options_(o) {}
  int run();

 private:
  void handle(const SDL_Event& e);
  Vec2 toCanvas(float windowX, float windowY) const;
  void updateViewport();
  void makeFrameRenderer();
  void setPaused(bool paused);
  void draw();
  void screenshot();
  // Frames of the runtime on screen until the window closes or `finished` says so.
  void loop(const std::function<bool()>& finished, FolderPushService* push);

  const AppOptions& options_;
  fs::path dataDir_;
  std::unique_ptr<SaveLock> lock_;  // held for the life of the game
  int refuseSecondCopy(const fs::path& assetsDir);
  std::unique_ptr<KeyValueStore> openSave(const fs::path& assetsDir, TextMeasurer& measurer);
  std::string text(const fs::path& assetsDir, const char* tag, const std::string& english) const;
  DesktopPlatform* platform_ = nullptr;
  // What is on screen: the launch screen's runtime while the save cannot be opened, then
  // the game's.
  Runtime* shown_ = nullptr;
  bool vsync_ = false;
  int displayRate_ = 60;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SdlPainter> painter_;
  // The window's surface is the persistent frame: drawn into by a software renderer, by
  // areas, and put on screen area by area. Another renderer (SDL_RENDER_DRIVER) has no
  // frame that lasts from one present to the next and redraws whole frames.
  SDL_Surface* frame_ = nullptr;
  bool surfaceFrame_ = false;
  std::unique_ptr<AreaRedraw> redraw_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<MixerAudioDevice> audio_;
  std::unique_ptr<ForegroundClock> clock_;
  SceneRenderer sceneRenderer_;
  Viewport viewport_;
  PointerGesture mouse_{kDragThreshold};
  PointerGesture finger_{kDragThreshold};
  SDL_FingerID fingerId_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  bool dirty_ = true;
  bool input_ = false;
  bool firstFrame_ = true;
  bool audioStarted_ = false;
};

Vec2 Desktop::toCanvas(float wx, float wy) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // High-DPI: events come in window points, drawing in pixels.
  const float sx = static_cast<float>(viewport_.pixelWidth) / static_cast<float>(std::max(1, ww));
  const float sy = static_cast<float>(viewport_.pixelHeight) / static_cast<float>(std::max(1, wh));
  return viewport_.toCanvas(wx * sx, wy * sy);
}

void Desktop::makeFrameRenderer() {
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = SDL_CreateSoftwareRenderer(frame_);
  if (renderer_) painter_ = std::make_unique<SdlPainter>(renderer_, *fonts_, false);
}

void Desktop::updateViewport() {
  if (surfaceFrame_) {
    // A resized window has a new surface, and the old renderer drew into the old one.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && surface != frame_) {
      frame_ = surface;
      makeFrameRenderer();
    }
  }
  if (redraw_) redraw_->invalidate();
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  if (session_) {
    session_->setScreen(pw, ph);
    viewport_ = session_->viewport();
  } else if (shown_) {
    viewport_ = fitCanvas(*shown_, pw, ph);
  }
  dirty_ = true;
}

void Desktop::setPaused(bool paused) {
  // The launch screen goes on trying the save while another window has the focus.
  if (!session_ || paused == paused_) return;
  paused_ = paused;
  Log::info(paused ? "the app goes to the background" : "the app is back in the foreground");
  mouse_.cancel();
  finger_.cancel();
  // The device clock first moves on by the time waited, so that a return is seen as late
  // as it is (the session records count the time away).
  clock_->setPaused(session_->runtime(), paused);
  if (audio_) audio_->pauseAll(paused);
  dirty_ = true;
}

void Desktop::handle(const SDL_Event& e) {
  Runtime& rt = *shown_;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // Not "hidden" and "shown": X11 sends both while a window first maps.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          setPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          updateViewport();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (redraw_) redraw_->invalidate();
          dirty_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        rt.pressBack();
        input_ = true;
      } else if (e.key.keysym.sym == SDLK_F12) {
        screenshot();
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_.down(toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_.pressed()) break;
      if (auto dy = mouse_.move(toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)))) {
        rt.scroll(mouse_.start(), *dy);
        input_ = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (auto p = mouse_.up(toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)))) {
        rt.tap(*p);
        input_ = true;
      }
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // Wheel up shows what is above: the content moves down.
      rt.scroll(toCanvas(static_cast<float>(mx), static_cast<float>(my)), -notches * kWheelStep);
      input_ = true;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      const Vec2 p = toCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      if (e.type == SDL_FINGERDOWN) {
        if (finger_.pressed()) break;  // one finger at a time
        fingerId_ = e.tfinger.fingerId;
        finger_.down(p);
      } else if (e.tfinger.fingerId != fingerId_) {
        break;
      } else if (e.type == SDL_FINGERMOTION) {
        if (auto dy = finger_.move(p)) {
          rt.scroll(finger_.start(), *dy);
          input_ = true;
        }
      } else if (auto tapAt = finger_.up(p)) {
        rt.tap(*tapAt);
        input_ = true;
      }
      break;
    }
    default:
      break;
  }
}

void Desktop::draw() {
  const auto& areas = redraw_->frame(sceneRenderer_, shown_->root(), viewport_, *painter_);
  if (surfaceFrame_ && !areas.empty()) {
    std::vector<SDL_Rect> rects;
    for (const PixelRect& a : areas)
      rects.push_back({static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w), static_cast<int>(a.h)});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  dirty_ = false;
  if (firstFrame_) {
    firstFrame_ = false;
    noteFirstFrame();
  }
  if (audio_ && !audioStarted_) {
    audioStarted_ = true;
    audio_->start();  // sound once the window shows the game
  }
}

void Desktop::screenshot() {
  Runtime& rt = *shown_;
  const Vec2 canvas = rt.canvasSize();
  const Viewport vp = Viewport::fit(static_cast<int>(canvas.x), static_cast<int>(canvas.y), canvas);
  SoftwarePainter soft(vp.pixelWidth, vp.pixelHeight, fonts_.get());
  sceneRenderer_.render(rt.root(), vp, soft);
  const fs::path file = dataDir_ / timestampName();
  if (soft.savePng(file)) Log::info("screenshot saved to " + file.string());
}

std::string Desktop::text(const fs::path& assetsDir, const char* tag, const std::string& english) const {
  const std::string language =
      options_.systemLanguage.empty() ? DesktopPlatform().systemLanguage() : options_.systemLanguage;
  return launchText(assetsDir, language, tag, english);
}

// Another copy of the game is playing on this folder: say so, touch nothing, fail.
int Desktop::refuseSecondCopy(const fs::path& assetsDir) {
  const std::string message = text(assetsDir, "txtSaveInUse",
                                    "Mindgrid is already running on this save. This copy closes without writing anything.");
  std::cerr << "mindgrid: another copy of the game is playing on " << dataDir_.string() << "; this one writes nothing\n";
  SDL_Init(SDL_INIT_VIDEO);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Mindgrid", message.c_str(), nullptr);
  SDL_Quit();
  return 3;
}

void Desktop::loop(const std::function<bool()>& finished, FolderPushService* push) {
  auto pushWaiting = [&] { return push && push->arrivalsWaiting(); };
  while (!quit_ && !finished()) {
    Runtime& rt = *shown_;
    auto since = [&] { return clock_->sinceMark(); };
    // Seconds until something is due: a tween or frame wait now, a delayed call or timed
    // wait later (the launch screen's next try at the save), never (infinity) when all is
    // still.
    const double gap = rt.nextDueTime() - rt.time() - since();
    SDL_Event e;
    if (!(dirty_ || input_ || pushWaiting() || (!paused_ && gap <= 0))) {
      int timeout = -1;
      if (!paused_ && std::isfinite(gap)) timeout = static_cast<int>(std::clamp(std::ceil(gap * 1000), 1.0, 1e9));
      // Without a watch the push folder is looked at once a second.
      if (push && !push->notifiesArrivals()) timeout = timeout < 0 ? 1000 : std::min(timeout, 1000);
      const int got = timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
      if (got) handle(e);
    }
    while (SDL_PollEvent(&e)) handle(e);
    if (quit_) break;
    if (pushWaiting()) push->poll();  // in the background too, as a phone's service does

    const double elapsed = since();
    if (paused_) {
      clock_->advance(clock_->take());  // the device clock keeps real time in the background
      if (dirty_) draw();
      continue;
    }
    const double due = rt.nextDueTime() - rt.time();
    if (!dirty_ && !input_ && due > elapsed + 0.0005) continue;  // an event that changes nothing
    clock_->take();
    // Step straight to a due moment after a sleep, but never play a stall as one huge
    // frame; real time not played still moves the device clock.
    double dt = std::min(elapsed, kMaxFrame);
    if (std::isfinite(due) && due > kMaxFrame) dt = std::min(elapsed, due);
    if (elapsed > dt) clock_->advance(elapsed - dt);
    input_ = false;
    rt.step(dt);
    draw();
    if (!vsync_) {
      // Without a synchronised present, hold the display's rate ourselves.
      const int target = platform_->targetFrameRate();
      const int cap = target > 0 ? std::min(target, displayRate_) : displayRate_;
      const double rest = 1.0 / cap - since();
      if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
  }
}

// The save, or, while it cannot be opened right now, the launch screen in the window until
// it opens or the player chooses to play without saving (a store in memory) or to quit
// (null, as is closing the window).
std::unique_ptr<KeyValueStore> Desktop::openSave(const fs::path& assetsDir, TextMeasurer& measurer) {
  SaveLaunch launch(dataDir_ / "save.db",
                    [&](const char* tag, const char* english) { return text(assetsDir, tag, english); }, &measurer);
  if (Runtime* screen = launch.screen()) {
    shown_ = screen;
    updateViewport();
    loop([&] { return !launch.waiting(); }, nullptr);
    shown_ = nullptr;
    if (quit_) return nullptr;
  }
  return launch.takeStore();
}

int Desktop::run() {
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
    return fail("cannot open a window: no display (set DISPLAY or WAYLAND_DISPLAY; for testing use --headless)");
  const auto assetsDir = AppPaths::findAssets(options_.assets, AppPaths::assetCandidates(AppPaths::programDir()));
  if (!assetsDir)
    return fail(options_.assets.empty() ? "cannot find the game's assets folder; pass --assets DIR"
                                        : "no assets folder at " + options_.assets.string());
  dataDir_ = options_.dataDir.empty() ? AppPaths::defaultDataDir() : options_.dataDir;
  if (dataDir_.empty()) return fail("cannot tell where to keep the save: set HOME or pass --data-dir DIR");
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (!fs::is_directory(dataDir_, ec)) return fail("cannot create the data folder " + dataDir_.string());
  lock_ = std::make_unique<SaveLock>(dataDir_);
  if (lock_->state() == SaveLock::State::HeldByAnother) return refuseSecondCopy(*assetsDir);
  Log::openFile(dataDir_ / "mindgrid.log");
  if (lock_->state() == SaveLock::State::NotPossible)
    Log::warning("cannot lock " + lock_->file().string() + " (" + lock_->problem() +
                 "); playing on without the one-game-per-save check");
  Log::info("content from " + assetsDir->string());
  fonts_ = FontLibrary::openForAssets(*assetsDir);
  if (!fonts_) return fail("no usable font in " + (*assetsDir / "Fonts").string() + " or the system's DejaVu Sans");

  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A 2D game of flat panels draws fast enough on the processor, and a GPU driver stack
  // would cost several times the game's own memory. SDL_RENDER_DRIVER in the environment
  // still chooses another renderer.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("cannot open a window (no display?): ") + SDL_GetError());
  // Without a display SDL may fall back to drawing nowhere; that is no window for a player.
  const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_Quit();
    return fail("cannot open a window: no display (set DISPLAY or WAYLAND_DISPLAY; for testing use --headless)");
  }
  int w = 540, h = 960;
  chooseWindowSize(options_, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Mindgrid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    return fail("cannot open a window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  if (SDL_Surface* icon = windowIcon(128)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  const char* wanted = std::getenv("SDL_RENDER_DRIVER");
  if (!wanted || std::string(wanted) == "software") {
    frame_ = SDL_GetWindowSurface(window_);
    if (frame_) makeFrameRenderer();
    surfaceFrame_ = renderer_ != nullptr;
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_Quit();
    return fail("cannot draw into the window: " + why);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // The software renderer reports vsync but presents at once.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string(info.name) != "software";
  Log::info("drawing on " + videoDriver + " with the " + info.name + " renderer" +
            (vsync_ ? ", synchronised to the display" : ""));
  SDL_DisplayMode mode{};
  displayRate_ = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  if (!painter_) painter_ = std::make_unique<SdlPainter>(renderer_, *fonts_);
  sceneRenderer_.canvas = theme::background;

  DesktopPlatform platform;
  platform_ = &platform;
  if (!options_.systemLanguage.empty()) platform.setSystemLanguage(options_.systemLanguage);
  platform.setMoveToBackgroundHook([this] { SDL_MinimizeWindow(window_); });
  platform.setQuitHook([this] { quit_ = true; });
  platform.setReleaseUnusedAssetsHook([this] { painter_->releaseCaches(); });
  Platform::setCurrent(&platform);
  RandomSource random = options_.seed ? RandomSource(*options_.seed) : RandomSource::fromOperatingSystem();
  RandomSource::setCurrent(&random);
  FontTextMeasurer measurer(*fonts_);
  redraw_ = std::make_unique<AreaRedraw>(measurer);
  // MINDGRID_WHOLE_REDRAW=1 draws whole frames, for measuring against.
  redraw_->areasOnly = surfaceFrame_ && !std::getenv("MINDGRID_WHOLE_REDRAW");
  redraw_->showRedraw = options_.showRedraw && surfaceFrame_;  // outlines need a frame that lasts
  clock_ = std::make_unique<ForegroundClock>(platform, ForegroundClock::steadySeconds());
  std::unique_ptr<KeyValueStore> store = openSave(*assetsDir, measurer);
  if (!store) {
    redraw_.reset();
    clock_.reset();
    painter_.reset();
    RandomSource::setCurrent(nullptr);
    Platform::setCurrent(nullptr);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    Log::closeFile();
    return 0;
  }
  AssetLibrary assets(*assetsDir);
  audio_ = std::make_unique<MixerAudioDevice>();
  // New words everywhere: one whole frame rather than areas over most of it.
  EventLink languageLink(LocalizationManager::OnLanguageChangedEvent, [this](const std::string&) { redraw_->invalidate(); });
  int status = 0;
  {
    AppServices services(options_, dataDir_);
    session_ = std::make_unique<GameSession>(GameSession::Services{store.get(), &assets, audio_.get(), &measurer},
                                             [&](Runtime& rt, Windows&) { services.attach(rt); },
                                             [&] { services.detach(); });
    updateViewport();  // the scene learns the window's size before it loads
    session_->start();
    shown_ = &session_->runtime();
    updateViewport();
    clock_->take();  // the launch screen's time is not played again by the game's first frame

    // The push folder's watch wakes the loop from its sleep when a message file arrives;
    // the message is delivered without a frame, so an idle game still draws nothing.
    FolderPushService* push = services.push();
    const Uint32 pushArrived = SDL_RegisterEvents(1);
    if (push && pushArrived != static_cast<Uint32>(-1))
      push->setWakeHook([pushArrived] {
        SDL_Event wake{};
        wake.type = pushArrived;
        SDL_PushEvent(&wake);
      });
    loop([] { return false; }, push);
    session_->quit();
    shown_ = nullptr;
    session_.reset();
    clock_.reset();
  }
  redraw_.reset();
  painter_.reset();
  audio_.reset();
  RandomSource::setCurrent(nullptr);
  Platform::setCurrent(nullptr);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
  Log::closeFile();
  return status;
}

}  // namespace

int runDesktop(const AppOptions& options) {
  Desktop desktop(options);
  return desktop.run();
}

}  // namespace mg::app
