#include "driver/FrontEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "localization/LocalizationManager.h"
#include "render/CanvasFit.h"
#include "scene/MoveProgress.h"
#include "scene/Theme.h"
#include "shell/UIController.h"

namespace mg {

FrontEnd::Globals::Globals(Platform& platform, const Options& options)
    : random(options.seed ? RandomSource(*options.seed) : RandomSource::fromOperatingSystem()),
      closeLog(!options.logFile.empty()),
      quiet(options.quietLog) {
  if (quiet) Log::setQuiet(true);
  if (closeLog) Log::openFile(options.logFile);
  Platform::setCurrent(&platform);
  RandomSource::setCurrent(&random);
}

FrontEnd::Globals::~Globals() {
  RandomSource::setCurrent(nullptr);
  Platform::setCurrent(nullptr);
  if (closeLog) Log::closeFile();
  if (quiet) Log::setQuiet(false);
}

FrontEnd::FrontEnd(Platform& platform, const Options& options)
    : platform_(platform), globals_(platform, options), assets_(options.assets) {
  setMeasurer(nullptr);
  renderer_.canvas = theme::background;
  // New words everywhere: one whole frame rather than areas over most of it.
  languageLink_ = EventLink(LocalizationManager::OnLanguageChangedEvent, [this](const std::string&) { invalidate(); });
  progressLink_ = EventLink(MoveProgress::OnProgressReplacedEvent, [this] { restartDue_ = true; });
}

FrontEnd::~FrontEnd() {
  shown_ = nullptr;
  if (session_) session_->quit();
  keys_.reset();
  session_.reset();  // the scene goes while the services and the store it used still exist
  services_.reset();
  audio_.reset();
  store_.reset();
}

void FrontEnd::setMeasurer(std::unique_ptr<TextMeasurer> measurer) {
  redraw_.reset();
  measurer_ = measurer ? std::move(measurer) : std::make_unique<TextMeasurer>();
  redraw_ = std::make_unique<AreaRedraw>(*measurer_);
}

void FrontEnd::start(Game game) {
  store_ = std::move(game.store);
  audio_ = std::move(game.audio);
  services_ = std::make_unique<OutsideServices>(std::move(game.services));
  session_ = std::make_unique<GameSession>(GameSession::Services{store_.get(), &assets_, audio_.get(), measurer_.get()},
                                           [this](Runtime& rt, Windows&) { services_->attach(rt); },
                                           [this] { services_->detach(); });
  // The scene learns the screen's size before it loads.
  if (screenWidth_ > 0) session_->setScreen(screenWidth_, screenHeight_);
  session_->start();
  keys_ = std::make_unique<KeyPlay>(*session_);
  shown_ = &session_->runtime();
  viewport_ = session_->viewport();
  last_ = -1;  // the time spent before the game is not played again by its first frame
  invalidate();
}

void FrontEnd::show(Runtime* screen) {
  shown_ = screen;
  last_ = -1;
  if (shown_ && screenWidth_ > 0) viewport_ = fitCanvas(*shown_, screenWidth_, screenHeight_);
  invalidate();
}

void FrontEnd::setScreen(int pixelWidth, int pixelHeight) {
  screenWidth_ = std::max(1, pixelWidth);
  screenHeight_ = std::max(1, pixelHeight);
  if (session_) {
    session_->setScreen(screenWidth_, screenHeight_);
    viewport_ = session_->viewport();
  } else if (shown_) {
    viewport_ = fitCanvas(*shown_, screenWidth_, screenHeight_);
  }
  invalidate();
}

void FrontEnd::invalidate() {
  redraw_->invalidate();
  dirty_ = true;
}

void FrontEnd::advanceClock(double seconds) {
  if (seconds > 0) platform_.advanceClock(seconds);
}

void FrontEnd::draw() {
  dirty_ = false;
  if (!shown_ || !painter_) return;  // nothing to draw with (the headless driver)
  const auto& areas = redraw_->frame(renderer_, shown_->root(), viewport_, *painter_);
  if (onDrawn) onDrawn(areas);
}

void FrontEnd::drawIfChanged() {
  if (dirty_) draw();
}

double FrontEnd::wake(double now, bool force) {
  if (!shown_) return kIdle;
  Runtime& rt = *shown_;
  if (last_ < 0) last_ = now;
  const double elapsed = std::max(0.0, now - last_);
  if (paused_) {
    last_ = now;
    advanceClock(elapsed);  // the device clock keeps real time in the background
    drawIfChanged();
    return kIdle;
  }
  const double due = rt.nextDueTime(!loopsApart_) - rt.time();
  if (force || dirty_ || input_ || due <= elapsed + 0.0005) {
    last_ = now;
    // Step straight to a due moment after a sleep, but never play a stall as one huge
    // frame; real time not played still moves the device clock. Loops shown apart went
    // on in real time: all of it is played.
    double dt = std::min(elapsed, kMaxFrame);
    if (loopsApart_ || (std::isfinite(due) && due > kMaxFrame)) dt = std::min(elapsed, due);
    advanceClock(elapsed - dt);
    input_ = false;
    rt.step(dt);
    if (restartDue_) restartOnNewSave();
    draw();
  }
  return untilDue(now);
}

// Seconds until something is due: a tween or a frame wait now, a delayed call or a timed
// wait later, never when all is still.
double FrontEnd::untilDue(double now) const {
  if (!shown_) return kIdle;
  if (paused_) return dirty_ ? 0 : kIdle;
  const Runtime& after = *shown_;  // a new game when a load replaced the save
  const double gap = after.nextDueTime(!loopsApart_) - after.time() - (now - last_);
  if (dirty_ || gap <= 0) return 0;
  return std::isfinite(gap) ? gap : kIdle;
}

bool FrontEnd::setPaused(bool paused, double now) {
  // A front end's own screen (the launch screen) goes on while another window has the focus.
  if (!session_ || paused == paused_) return false;
  if (paused) wake(now);  // play up to the moment the app leaves
  Log::info(paused ? "the app goes to the background" : "the app is back in the foreground");
  if (last_ >= 0) advanceClock(now - last_);
  last_ = now;
  paused_ = paused;
  for (PointerGesture& g : gestures_) g.cancel();
  if (keys_) keys_->releaseAll();
  session_->runtime().pause(paused);
  dirty_ = true;
  return true;
}

// Every manager reads the save again, as at a launch, between two frames.
void FrontEnd::restartOnNewSave() {
  restartDue_ = false;
  session_->restart();
  shown_ = &session_->runtime();
  viewport_ = session_->viewport();
  if (keys_) keys_->hide();
  UIController::Instance().ShowMessage(
      LocalizationManager::Instance().GetLocalizedTextForTag("txtMoveProgress").value_or(""),
      LocalizationManager::Instance().GetLocalizedTextForTag("txtProgressLoaded").value_or(""));
  invalidate();
}

void FrontEnd::pointer(Press press, Vec2 pixels, size_t which) {
  if (!shown_ || which >= gestures_.size()) return;
  PointerGesture& g = gestures_[which];
  switch (press) {
    case Press::Down:
      // The next frame shows the button under the finger pressed: wake for it at once.
      g.down(toCanvas(pixels));
      shown_->touchDown(g.start());
      input_ = true;
      break;
    case Press::Move:
      // The scroll of a press that became a drag also lets go of its button.
      if (auto dy = g.move(toCanvas(pixels))) {
        shown_->scroll(g.start(), *dy);
        input_ = true;
      }
      break;
    case Press::Up:
      if (auto at = g.up(toCanvas(pixels))) {
        shown_->tap(*at);
        if (keys_) keys_->hide();
      } else {
        shown_->touchCancel();
      }
      input_ = true;
      break;
    case Press::Cancel:
      g.cancel();
      shown_->touchCancel();
      input_ = true;
      break;
  }
}

void FrontEnd::wheel(Vec2 pixels, float notchesDown) {
  if (!shown_) return;
  shown_->scroll(toCanvas(pixels), notchesDown * kWheelStep);
  input_ = true;
}

void FrontEnd::back() {
  if (!shown_) return;
  shown_->pressBack();
  input_ = true;
}

// Keys reach the game only once it plays (not the launch screen) and not in the background.
void FrontEnd::keyDown(Key key, bool repeat) {
  if (!keys_ || shown_ != &session_->runtime() || paused_) return;
  if (keys_->down(key, repeat)) input_ = true;
  dirty_ = true;  // the ring may have moved
}

void FrontEnd::keyUp(Key key) {
  if (keys_ && keys_->up(key)) input_ = true;
}

void FrontEnd::typed(std::string_view text, bool repeat) {
  if (!keys_ || shown_ != &session_->runtime() || paused_) return;
  if (keys_->typed(text, repeat)) input_ = true;
}

}  // namespace mg
