/*
 * Plays each command line against the session: the driver parses it into a step, the step's frames
 * run one after another without waiting, and only then is its answer built. The game's wishes to
 * quit or to start again arrive as flags set by callbacks and are acted on between frames or after
 * the last one. Shots are drawn afresh, or taken from the kept frame while redraw is on.
 */
#include "app/HeadlessDriver.h"

#include <istream>
#include <ostream>

#include "app/SoftwarePainter.h"
#include "render/SceneRenderer.h"
#include "scene/MoveProgress.h"
#include "scene/Theme.h"

namespace mg::app {

using json = nlohmann::ordered_json;

HeadlessDriver::HeadlessDriver(GameSession& session, Platform& platform, const FontLibrary* fonts)
    : session_(session),
      platform_(platform),
      fonts_(fonts),
      driver_(session, platform, *this),
      measurer_(fonts ? std::make_unique<FontTextMeasurer>(*fonts) : std::make_unique<TextMeasurer>()) {
  // The hook captures this object, so the destructor has to clear it; the platform outlives the
  // driver.
  platform_.setQuitHook([this] { quitRequested_ = true; });
  progressLink_ = EventLink(MoveProgress::OnProgressReplacedEvent, [this] { restartDue_ = true; });
}

HeadlessDriver::~HeadlessDriver() { platform_.setQuitHook(nullptr); }

void HeadlessDriver::showRedraw(bool on) {
  if (!on) {
    redraw_.reset();
    redrawFrame_.reset();
    return;
  }
  // A second "on" keeps the areas and the frame gathered so far.
  if (redraw_) return;
  redraw_ = std::make_unique<AreaRedraw>(*measurer_);
  redraw_->showRedraw = true;
  drawRedrawFrame();
}

void HeadlessDriver::drawRedrawFrame() {
  const Viewport& vp = session_.viewport();
  // A new painter holds nothing of the last frame, so after a change of screen size all areas must
  // be drawn again.
  if (!redrawFrame_ || redrawFrame_->width() != vp.pixelWidth || redrawFrame_->height() != vp.pixelHeight) {
    redrawFrame_ = std::make_unique<SoftwarePainter>(vp.pixelWidth, vp.pixelHeight, fonts_);
    redraw_->invalidate();
  }
  SceneRenderer renderer;
  renderer.canvas = theme::background;
  redraw_->frame(renderer, session_.runtime().root(), vp, *redrawFrame_);
}

std::optional<json> HeadlessDriver::execute(std::string_view line) {
  auto step = driver_.parse(line);
  if (!step) return std::nullopt;
  const long n = step->frames + (step->seconds > 0 ? Driver::framesFor(step->seconds) : 0);
  // The condition is tested before each frame, so one that already holds plays none.
  for (long i = 0; i < n && !quitRequested_ && !(step->until && step->until()); ++i) {
    session_.runtime().step(kFrame);
    if (restartDue_) {
      // The restart waits until the frame's step has returned, so the scene is not replaced while
      // it is being stepped.
      restartDue_ = false;
      session_.restart();
    }
    if (redraw_) drawRedrawFrame();
    if (afterFrame) afterFrame();
  }
  auto answer = step->answer();
  // A yes to "Leave the game?" ends the run after this command's answer, as `quit` does.
  if (quitRequested_ && !finished_) quit();
  return answer;
}

PixelRect HeadlessDriver::toScreen(const Rect& canvasRect) const { return session_.viewport().toPixels(canvasRect); }

json HeadlessDriver::shot(const std::string& file) {
  if (redraw_) {
    if (!redrawFrame_->savePng(file)) return json{{"error", "cannot write \"" + file + "\""}};
    return json{{"shot", file}};
  }
  const Viewport& vp = session_.viewport();
  SoftwarePainter painter(vp.pixelWidth, vp.pixelHeight, fonts_);
  SceneRenderer renderer;
  renderer.canvas = theme::background;
  renderer.render(session_.runtime().root(), vp, painter);
  if (!painter.savePng(file)) return json{{"error", "cannot write \"" + file + "\""}};
  return json{{"shot", file}};
}

json HeadlessDriver::restart() {
  session_.restart();
  if (redraw_) redraw_->invalidate();
  return driver_.timeNow();
}

json HeadlessDriver::quit() {
  session_.quit();
  finished_ = true;
  return json{{"quit", true}};
}

int HeadlessDriver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!finished_ && std::getline(in, line)) {
    // Invalid UTF-8 in an answer is replaced, where dump() would otherwise throw; the flush lets a
    // program at the other end of a pipe read each answer before it sends the next line.
    if (auto answer = execute(line)) out << answer->dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  }
  // Input that ends without a quit still closes the session, while a finished run has already done
  // so.
  if (!finished_) session_.quit();
  return 0;
}

}  // namespace mg::app
