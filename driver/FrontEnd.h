#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "driver/GameSession.h"
#include "driver/KeyPlay.h"
#include "driver/OutsideServices.h"
#include "engine/AssetLibrary.h"
#include "engine/AudioDevice.h"
#include "engine/Event.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/RandomSource.h"
#include "engine/TextMeasurer.h"
#include "render/AreaRedraw.h"
#include "render/PointerGesture.h"
#include "render/SceneRenderer.h"
#include "render/Viewport.h"

namespace mg {

// What the desktop window, the headless driver and the browser page share: the process-wide
// platform, random source and log file, the outside services and the game session, all
// installed by this object and released by it alone; the pacing of real time into frames;
// taps, drags, the wheel and the back key turned into the game's input; drawing the frame
// by the areas that changed. A front end is left with its window or page: events in, a
// painter to draw with, and waiting until the time wake() names.
class FrontEnd {
 public:
  // Canvas units before a press becomes a drag, and per notch of a wheel.
  static constexpr float kDragThreshold = 24;
  static constexpr float kWheelStep = 96;
  // A longer gap between wakes (a stall) is not played as one frame.
  static constexpr double kMaxFrame = 0.1;
  // wake()'s answer when nothing is due until an event comes.
  static constexpr double kIdle = std::numeric_limits<double>::infinity();

  struct Options {
    std::optional<uint64_t> seed;  // none: seeded from the operating system
    std::filesystem::path assets;  // the content folder
    std::filesystem::path logFile;  // empty: no log file
    bool quietLog = false;          // no log lines on the terminal
  };

  // What the game plays on once it starts.
  struct Game {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<AudioDevice> audio;  // null: silent
    ServiceChoice services;
  };

  // Opens the log file and installs the platform (which must outlive this) and the random
  // source.
  FrontEnd(Platform& platform, const Options& options);
  // Runs the quit hooks if they have not run, then takes the game down and every global
  // this installed with it.
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Builds, loads and shows the game on the screen set so far.
  void start(Game game);
  bool started() const { return session_ != nullptr; }
  GameSession& session() { return *session_; }
  Platform& platform() { return platform_; }
  AssetLibrary& assets() { return assets_; }
  // What lays out text for the game and tells which areas a frame changed; the engine's
  // estimate until a front end gives one (before it shows anything).
  void setMeasurer(std::unique_ptr<TextMeasurer> measurer);
  TextMeasurer& measurer() { return *measurer_; }
  PushService* push() const { return services_ ? services_->push() : nullptr; }

  // A screen of the front end's own, shown and played until the game starts (null: none).
  void show(Runtime* screen);
  // What is on screen: that screen, the game, or null.
  Runtime* shown() { return shown_; }

  // The screen in pixels; the canvas takes its shape from it (the game's canvas once the
  // game has started) and the next frame is drawn whole.
  void setScreen(int pixelWidth, int pixelHeight);
  const Viewport& viewport() const { return viewport_; }

  // Where frames go: a painter whose target keeps its pixels from frame to frame. After
  // each frame `onDrawn` hears the areas drawn (target pixels; none when nothing changed).
  void setPainter(Painter* painter) { painter_ = painter; }
  std::function<void(const std::vector<PixelRect>&)> onDrawn;
  SceneRenderer& renderer() { return renderer_; }
  AreaRedraw& redraw() { return *redraw_; }

  // One wake at `now` (seconds of a steady clock): plays the real time since the last
  // frame when something is due, has changed or came in, or when `force`d, and draws.
  // The answer is when to wake next: 0 at once (the next display frame), a delay in
  // seconds, or kIdle.
  double wake(double now, bool force = false);
  // Looping tweens shown by the front end itself (the page animates them on a layer of
  // their own): while on, they ask for no frames, and each frame plays all the real time
  // since the last one, so the game's loops stay in step with what is shown.
  void setLoopsShownApart(bool on) { loopsApart_ = on; }
  bool loopsShownApart() const { return loopsApart_; }
  // wake()'s answer at `now` without playing a frame.
  double untilDue(double now) const;
  // When the last frame played (its `now`), negative before the first.
  double lastFrameAt() const { return last_; }

  // The app goes to (true) or returns from (false) the background at `now`: what is due is
  // played first, and the time waited moves the device clock before the game hears of it,
  // so a return is seen as late as it is. No frames play while in the background. False
  // when nothing changed (already so, or no game yet: a front end's own screen goes on).
  bool setPaused(bool paused, double now);
  bool paused() const { return paused_; }

  // Input in screen pixels, for a pointer of that number (a mouse and a finger are two);
  // a press that moves further than the threshold scrolls and never taps.
  enum class Press { Down, Move, Up, Cancel };
  void pointer(Press press, Vec2 pixels, size_t which = 0);
  bool pressing(size_t which) const { return which < gestures_.size() && gestures_[which].pressed(); }
  // A wheel turned by that many notches towards the player (the content moves up).
  void wheel(Vec2 pixels, float notchesDown);
  void back();
  // The keyboard (see KeyPlay): a key down or up, a letter typed. `repeat`: the system
  // repeats a held key, which presses nothing again.
  using Key = KeyPlay::Key;
  void keyDown(Key key, bool repeat = false);
  void keyUp(Key key);
  void typed(std::string_view text, bool repeat = false);
  KeyPlay* keys() { return keys_.get(); }
  // Something outside the scene came in (a driver command): the next wake plays a frame.
  void poke() { input_ = true; }
  // The next wake draws; invalidate() draws the whole frame (the target lost its pixels).
  void redrawSoon() { dirty_ = true; }
  void invalidate();
  // Draws now if anything changed since the last frame.
  void drawIfChanged();

 private:
  // The process-wide pieces, installed first and released last.
  struct Globals {
    Globals(Platform& platform, const Options& options);
    ~Globals();
    RandomSource random;
    bool closeLog = false;
    bool quiet = false;
  };
  void draw();
  void restartOnNewSave();
  void advanceClock(double seconds);
  Vec2 toCanvas(Vec2 pixels) const { return viewport_.toCanvas(pixels.x, pixels.y); }

  Platform& platform_;
  Globals globals_;
  AssetLibrary assets_;
  std::unique_ptr<TextMeasurer> measurer_;
  SceneRenderer renderer_;
  std::unique_ptr<AreaRedraw> redraw_;
  EventLink languageLink_;
  EventLink progressLink_;
  bool restartDue_ = false;  // a load replaced the save: the game starts again on it
  // The game, on what it plays on; released before the globals above.
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<OutsideServices> services_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<KeyPlay> keys_;

  Runtime* shown_ = nullptr;
  Painter* painter_ = nullptr;
  Viewport viewport_;
  int screenWidth_ = 0, screenHeight_ = 0;
  std::array<PointerGesture, 2> gestures_{PointerGesture(kDragThreshold), PointerGesture(kDragThreshold)};
  double last_ = -1;
  bool paused_ = false;
  bool dirty_ = true;
  bool input_ = false;
  bool loopsApart_ = false;
};

}  // namespace mg
