#include "app/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <utility>

#include "app/AppPaths.h"
#include "app/AppServices.h"
#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/LoopTexture.h"
#include "driver/FrontEnd.h"
#include "driver/ProgressFiles.h"
#include "scene/MoveProgress.h"
#include "app/MixerAudioDevice.h"
#include "app/WindowIcon.h"
#include "app/SdlPainter.h"
#include "app/SoftwarePainter.h"
#include "render/Viewport.h"
#include "engine/DesktopPlatform.h"
#include "engine/Log.h"
#include "app/LaunchTexts.h"
#include "app/SaveLaunch.h"
#include "app/SaveLock.h"
#include "services/FolderPushService.h"

namespace mg::app {

namespace fs = std::filesystem;

namespace {

// The core's pointers: the mouse and one finger.
constexpr size_t kMouse = 0, kFinger = 1;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Progress files on the desktop: saved into the data folder; loaded from a file dropped
// onto the window (there is no picker to open).
class FolderTransfer : public ProgressTransfer {
 public:
  explicit FolderTransfer(fs::path folder) : folder_(std::move(folder)) {}
  std::string save(const std::string& text) override {
    const fs::path file = folder_ / progress::kFileName;
    std::string why;
    if (writeProgressFile(file, text, why)) return file.string();
    Log::error("progress: " + file.string() + ": " + why);
    return {};
  }
  std::string pick() override { return "txtProgressDropHint"; }

 private:
  fs::path folder_;
};

// The game's key for a key of the keyboard, if it has one.
std::optional<FrontEnd::Key> gameKey(const SDL_Keysym& k) {
  using Key = FrontEnd::Key;
  switch (k.sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? Key::Previous : Key::Next;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return Key::Press;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Erase;
    default: return std::nullopt;
  }
}

// One line on the terminal; the log file (when open) gets it too.
int fail(const std::string& message) {
  std::cerr << "mindgrid: " << message << "\n";
  Log::setQuiet(true);
  Log::error(message);
  Log::setQuiet(false);
  // The value serves as the exit status, so callers can write return fail(...).
  return 1;
}

// A portrait window of about 85 % of the usable display height, canvas-shaped.
void chooseWindowSize(const AppOptions& o, int& w, int& h) {
  // --window sets both sizes together, so the width alone tells whether it was given.
  if (o.windowWidth > 0) {
    w = o.windowWidth;
    h = o.windowHeight;
    return;
  }
  SDL_Rect usable{0, 0, 1080, 1920};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // A usable height of 1040 gives a window 884 high and 497 wide.
  h = std::max(320, static_cast<int>(usable.h * 0.85));
  w = static_cast<int>(std::lround(h * 1080.0 / 1920.0));
  // On a narrow display the width sets the limit and the height follows from it: 400 wide gives
  // 711 high.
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
  // The real-time clock counts from the Unix epoch, so another process can compare the number with
  // a time it took itself.
  clock_gettime(CLOCK_REALTIME, &ts);
  std::ofstream(file) << (static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec) << "\n";
}

// The window and what draws into it, taken down in one place.
struct Window {
  ~Window() {
    layer.reset();
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (sdl) SDL_Quit();
  }
  bool sdl = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlPainter> painter;
  // A looping pulse drawn apart from the scene (on the persistent frame only).
  std::unique_ptr<LoopTexture> layer;
  // The window's surface is the persistent frame: drawn into by a software renderer, by
  // areas, and put on screen area by area. Another renderer (SDL_RENDER_DRIVER) has no
  // frame that lasts from one present to the next and redraws whole frames.
  SDL_Surface* frame = nullptr;
  bool surfaceFrame = false;
  bool vsync = false;
  int displayRate = 60;
};

class Desktop {
 public:
  explicit Desktop(const AppOptions& o) : options_(o) {}
  ~Desktop() { win_.layer.reset(); }  // it leaves the game's renderer as it found it
  int run();

 private:
  int openWindow();
  void handle(const SDL_Event& e);
  Vec2 toPixels(float windowX, float windowY) const;
  void updateViewport();
  void makeFrameRenderer();
  void setPaused(bool paused);
  void drawn(const std::vector<PixelRect>& areas);
  // Puts on screen what the scene and the layer drew since the last time.
  void present();
  // One wake of the game at `now` and the widget drawn apart, if any; when to wake next.
  double frame(double now, bool force = false);
  void makeLayer();
  void screenshot();
  // A progress file given to the window (dropped, or --import): the settings' window offers it.
  void offerProgress(const fs::path& file);
  // Frames on screen until the window closes or `finished` says so.
  void loop(const std::function<bool()>& finished);
  int refuseSecondCopy(const fs::path& assetsDir);
  std::unique_ptr<KeyValueStore> openSave(const fs::path& assetsDir);
  std::string text(const fs::path& assetsDir, const char* tag, const std::string& english) const;

  const AppOptions& options_;
  fs::path dataDir_;
  std::unique_ptr<SaveLock> lock_;  // held for the life of the game
  DesktopPlatform platform_;
  std::unique_ptr<FontLibrary> fonts_;
  Window win_;
  std::unique_ptr<FrontEnd> core_;  // goes first: the game before its window
  MixerAudioDevice* audio_ = nullptr;  // the core's, once the game runs
  PushService* push_ = nullptr;
  SDL_FingerID fingerId_ = 0;
  bool quit_ = false;
  bool firstFrame_ = true;
  bool audioStarted_ = false;
  bool textRepeats_ = false;
  std::vector<PixelRect> drawnAreas_;  // drawn, not yet on screen  // the last key down was a repeat: its typed letter is too
};

// High-DPI: events come in window points, drawing in pixels.
Vec2 Desktop::toPixels(float wx, float wy) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(win_.window, &ww, &wh);
  const Viewport& vp = core_->viewport();
  return {wx * static_cast<float>(vp.pixelWidth) / static_cast<float>(std::max(1, ww)),
          wy * static_cast<float>(vp.pixelHeight) / static_cast<float>(std::max(1, wh))};
}

void Desktop::makeFrameRenderer() {
  win_.layer.reset();  // its textures belong to the renderer
  win_.painter.reset();
  if (win_.renderer) SDL_DestroyRenderer(win_.renderer);
  win_.renderer = SDL_CreateSoftwareRenderer(win_.frame);
  if (win_.renderer) win_.painter = std::make_unique<SdlPainter>(win_.renderer, *fonts_, false);
  makeLayer();
}

// Only over a frame that lasts, drawn by areas; MINDGRID_NO_LAYERS=1 draws the pulse with
// the scene, for measuring against.
void Desktop::makeLayer() {
  win_.layer.reset();
  if (!core_ || !win_.renderer || !win_.surfaceFrame || !core_->redraw().areasOnly || core_->redraw().showRedraw) return;
  const char* off = std::getenv("MINDGRID_NO_LAYERS");
  if (off && *off && std::string(off) != "0") return;
  win_.layer = std::make_unique<LoopTexture>(*core_, win_.renderer, win_.frame, *fonts_);
}

double Desktop::frame(double now, bool force) {
  double next = core_->wake(now, force);
  if (win_.layer) next = win_.layer->afterWake(now, next);
  present();
  return next;
}

void Desktop::updateViewport() {
  if (win_.surfaceFrame) {
    // A resized window has a new surface, and the old renderer drew into the old one.
    SDL_Surface* surface = SDL_GetWindowSurface(win_.window);
    if (surface && surface != win_.frame) {
      win_.frame = surface;
      makeFrameRenderer();
    }
  }
  core_->setPainter(win_.painter.get());
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(win_.renderer, &pw, &ph);
  core_->setScreen(pw, ph);
}

void Desktop::offerProgress(const fs::path& file) {
  if (!core_ || !core_->started()) return;
  std::string why;
  const auto bytes = readProgressFile(file, why);
  if (!bytes) Log::warning("progress: " + file.string() + ": " + why);
  if (MoveProgress* move = MoveProgress::find(core_->session().runtime())) move->fileArrived(bytes.value_or(""));
  core_->poke();
}

void Desktop::setPaused(bool paused) {
  if (paused && win_.layer) win_.layer->end();
  if (core_->setPaused(paused, steadySeconds()) && audio_) audio_->pauseAll(paused);
  present();
}

void Desktop::handle(const SDL_Event& e) {
  FrontEnd& core = *core_;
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
          core.invalidate();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      // A held key's repeats press nothing; the letter it types again is dropped with it.
      textRepeats_ = e.key.repeat != 0;
      if (e.key.keysym.sym == SDLK_F12) {
        if (!e.key.repeat) screenshot();
      } else if (auto key = gameKey(e.key.keysym)) {
        core.keyDown(*key, e.key.repeat != 0);
      }
      break;
    case SDL_KEYUP:
      if (auto key = gameKey(e.key.keysym)) core.keyUp(*key);
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        offerProgress(e.drop.file);
        SDL_free(e.drop.file);
      }
      break;
    case SDL_TEXTINPUT:
      core.typed(e.text.text, textRepeats_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // A press or release meets the widget drawn apart where it is shown: the game first
      // plays up to this moment.
      if (win_.layer && win_.layer->on()) frame(steadySeconds(), true);
      core.pointer(e.type == SDL_MOUSEBUTTONDOWN ? FrontEnd::Press::Down : FrontEnd::Press::Up,
                   toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), kMouse);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      core.pointer(FrontEnd::Press::Move, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                   kMouse);
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // Wheel up shows what is above: the content moves down.
      core.wheel(toPixels(static_cast<float>(mx), static_cast<float>(my)), -notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(win_.window, &ww, &wh);
      const Vec2 p = toPixels(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      if (e.type != SDL_FINGERMOTION && win_.layer && win_.layer->on()) frame(steadySeconds(), true);
      if (e.type == SDL_FINGERDOWN) {
        if (core.pressing(kFinger)) break;  // one finger at a time
        fingerId_ = e.tfinger.fingerId;
        core.pointer(FrontEnd::Press::Down, p, kFinger);
      } else if (e.tfinger.fingerId == fingerId_) {
        core.pointer(e.type == SDL_FINGERMOTION ? FrontEnd::Press::Move : FrontEnd::Press::Up, p, kFinger);
      }
      break;
    }
    default:
      break;
  }
}

void Desktop::present() {
  if (win_.layer)
    for (const PixelRect& a : win_.layer->takeDrawn()) drawnAreas_.push_back(a);
  if (win_.surfaceFrame && !drawnAreas_.empty()) {
    std::vector<SDL_Rect> rects;
    for (const PixelRect& a : drawnAreas_)
      rects.push_back({static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w), static_cast<int>(a.h)});
    SDL_UpdateWindowSurfaceRects(win_.window, rects.data(), static_cast<int>(rects.size()));
  }
  drawnAreas_.clear();
}

// The scene drew a frame: on screen with what the layer draws over it.
void Desktop::drawn(const std::vector<PixelRect>& areas) {
  if (win_.layer) win_.layer->sceneDrawn(areas);
  drawnAreas_.insert(drawnAreas_.end(), areas.begin(), areas.end());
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
  Runtime& rt = *core_->shown();
  const Vec2 canvas = rt.canvasSize();
  const Viewport vp = Viewport::fit(static_cast<int>(canvas.x), static_cast<int>(canvas.y), canvas);
  SoftwarePainter soft(vp.pixelWidth, vp.pixelHeight, fonts_.get());
  // The widget drawn apart is in the picture too.
  const SceneObject* apart = std::exchange(core_->renderer().apart, nullptr);
  core_->renderer().render(rt.root(), vp, soft);
  core_->renderer().apart = apart;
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

void Desktop::loop(const std::function<bool()>& finished) {
  SDL_Event e;
  while (!quit_) {
    const double now = steadySeconds();
    double next = frame(now);
    if (finished()) break;
    auto since = [&] { return steadySeconds() - now; };
    if (!win_.vsync && (core_->lastFrameAt() == now || (win_.layer && win_.layer->on()))) {
      // Without a synchronised present, hold the display's rate ourselves.
      const int target = platform_.targetFrameRate();
      const int cap = target > 0 ? std::min(target, win_.displayRate) : win_.displayRate;
      const double rest = 1.0 / cap - since();
      if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
    if (next > 0 && !(push_ && push_->arrivalsWaiting())) {
      int timeout = -1;
      if (std::isfinite(next)) timeout = static_cast<int>(std::clamp(std::ceil((next - since()) * 1000), 1.0, 1e9));
      // Without a watch the push folder is looked at once a second.
      if (push_ && !push_->notifiesArrivals()) timeout = timeout < 0 ? 1000 : std::min(timeout, 1000);
      if (timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout)) handle(e);
    }
    while (SDL_PollEvent(&e)) handle(e);
    // In the background too, as a phone's service does; a message comes without a frame,
    // so an idle game still draws nothing.
    if (push_ && push_->arrivalsWaiting()) push_->poll();
  }
}

// The save, or, while it cannot be opened right now, the launch screen in the window until
// it opens or the player chooses to play without saving (a store in memory) or to quit
// (null, as is closing the window).
std::unique_ptr<KeyValueStore> Desktop::openSave(const fs::path& assetsDir) {
  SaveLaunch launch(dataDir_ / "save.db",
                    [&](const char* tag, const char* english) { return text(assetsDir, tag, english); },
                    &core_->measurer());
  if (Runtime* screen = launch.screen()) {
    core_->show(screen);
    updateViewport();
    loop([&] { return !launch.waiting(); });
    core_->show(nullptr);
    if (quit_) return nullptr;
  }
  return launch.takeStore();
}

// The window and its renderer; 0, or the failing exit status.
int Desktop::openWindow() {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A 2D game of flat panels draws fast enough on the processor, and a GPU driver stack
  // would cost several times the game's own memory. SDL_RENDER_DRIVER in the environment
  // still chooses another renderer.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("cannot open a window (no display?): ") + SDL_GetError());
  win_.sdl = true;
  // Without a display SDL may fall back to drawing nowhere; that is no window for a player.
  const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev") && !std::getenv("SDL_VIDEODRIVER"))
    return fail("cannot open a window: no display (set DISPLAY or WAYLAND_DISPLAY; for testing use --headless)");
  int w = 540, h = 960;
  chooseWindowSize(options_, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  win_.window = SDL_CreateWindow("Mindgrid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win_.window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(win_.window, 180, 320);
  if (SDL_Surface* icon = windowIcon(128)) {
    SDL_SetWindowIcon(win_.window, icon);
    SDL_FreeSurface(icon);
  }
  const char* wanted = std::getenv("SDL_RENDER_DRIVER");
  if (!wanted || std::string(wanted) == "software") {
    win_.frame = SDL_GetWindowSurface(win_.window);
    if (win_.frame) makeFrameRenderer();
    win_.surfaceFrame = win_.renderer != nullptr;
  }
  if (!win_.renderer) win_.renderer = SDL_CreateRenderer(win_.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!win_.renderer) win_.renderer = SDL_CreateRenderer(win_.window, -1, SDL_RENDERER_SOFTWARE);
  if (!win_.renderer) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(win_.renderer, &info);
  // The software renderer reports vsync but presents at once.
  win_.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string(info.name) != "software";
  Log::info("drawing on " + videoDriver + " with the " + info.name + " renderer" +
            (win_.vsync ? ", synchronised to the display" : ""));
  SDL_DisplayMode mode{};
  win_.displayRate =
      SDL_GetWindowDisplayMode(win_.window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  if (!win_.painter) win_.painter = std::make_unique<SdlPainter>(win_.renderer, *fonts_);
  return 0;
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

  if (!options_.systemLanguage.empty()) platform_.setSystemLanguage(options_.systemLanguage);
  core_ = std::make_unique<FrontEnd>(
      platform_, FrontEnd::Options{.seed = options_.seed, .assets = *assetsDir, .logFile = dataDir_ / "mindgrid.log"});
  if (lock_->state() == SaveLock::State::NotPossible)
    Log::warning("cannot lock " + lock_->file().string() + " (" + lock_->problem() +
                 "); playing on without the one-game-per-save check");
  Log::info("content from " + assetsDir->string());
  fonts_ = FontLibrary::openForAssets(*assetsDir);
  if (!fonts_) return fail("no usable font in " + (*assetsDir / "Fonts").string() + " or the system's DejaVu Sans");
  if (const int status = openWindow()) return status;

  platform_.setMoveToBackgroundHook([this] { SDL_MinimizeWindow(win_.window); });
  platform_.setQuitHook([this] { quit_ = true; });
  platform_.setReleaseUnusedAssetsHook([this] { win_.painter->releaseCaches(); });
  FrontEnd& core = *core_;
  core.setMeasurer(std::make_unique<FontTextMeasurer>(*fonts_));
  // MINDGRID_WHOLE_REDRAW=1 draws whole frames, for measuring against.
  core.redraw().areasOnly = win_.surfaceFrame && !std::getenv("MINDGRID_WHOLE_REDRAW");
  core.redraw().showRedraw = options_.showRedraw && win_.surfaceFrame;  // outlines need a frame that lasts
  core.onDrawn = [this](const std::vector<PixelRect>& areas) { drawn(areas); };
  makeLayer();

  std::unique_ptr<KeyValueStore> store = openSave(*assetsDir);
  if (!store) return 0;
  FrontEnd::Game game{std::move(store), std::make_unique<MixerAudioDevice>(), desktopServices(options_, dataDir_)};
  audio_ = static_cast<MixerAudioDevice*>(game.audio.get());
  // The push folder's watch wakes the loop from its sleep when a message file arrives.
  auto* folder = static_cast<FolderPushService*>(game.services.push.get());
  const Uint32 pushArrived = SDL_RegisterEvents(1);
  if (folder && pushArrived != static_cast<Uint32>(-1))
    folder->setWakeHook([pushArrived] {
      SDL_Event wake{};
      wake.type = pushArrived;
      SDL_PushEvent(&wake);
    });
  push_ = folder;
  updateViewport();  // the scene learns the window's size before it loads
  FolderTransfer transfer(dataDir_);
  MoveProgress::transfer = &transfer;
  struct Unset {
    ~Unset() { MoveProgress::transfer = nullptr; }
  } unset;
  core.start(std::move(game));
  updateViewport();
  if (!options_.exportFile.empty()) {
    std::string why;
    if (!writeProgressFile(options_.exportFile, progress::write(core.session().runtime().store()), why))
      return fail(options_.exportFile.string() + ": " + why);
    std::cout << "mindgrid: progress written to " << options_.exportFile.string() << "\n";
    return 0;
  }
  if (!options_.importFile.empty()) offerProgress(options_.importFile);
  loop([] { return false; });
  return 0;
}

}  // namespace

int runDesktop(const AppOptions& options) {
  Desktop desktop(options);
  return desktop.run();
}

}  // namespace mg::app
