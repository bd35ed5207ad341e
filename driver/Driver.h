#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "driver/GameSession.h"
#include "engine/Platform.h"
#include "render/Painter.h"

namespace mg {

// What a front end does for the driver commands that depend on it: where the canvas
// lies on its screen, pictures of the screen, restarting and quitting.
class DriverHost {
 public:
  using json = nlohmann::ordered_json;
  virtual ~DriverHost() = default;

  // A rectangle of the canvas (canvas units, y up) in the screen coordinates a test
  // touches: window pixels on the desktop, CSS pixels in the browser.
  virtual PixelRect toScreen(const Rect& canvasRect) const = 0;
  // `shot ARG`: the desktop writes the file ARG, the browser answers a data URL.
  virtual json shot(const std::string& arg) = 0;
  virtual json restart() = 0;
  virtual json quit() = 0;
  // `redraw on|off`: outline the areas each frame redraws in what is shown and shot.
  virtual void showRedraw(bool on) = 0;
};

// The scripted driver's commands (see the driver's table in the design notes), for every
// front end: one line in, one line of JSON out. Commands that let time pass say how much
// and answer afterwards, so the desktop can run virtual frames at once and the browser
// can wait in real time.
class Driver {
 public:
  using json = nlohmann::ordered_json;
  static constexpr double kFrame = 1.0 / 60;
  // The longest a single wait or frames command may run: a day of play at 60 frames a second.
  static constexpr double kMaxWaitSeconds = 86400;
  static constexpr long kMaxFrames = 86400L * 60;
  // How long `settle` waits for the scene to come to rest unless told.
  static constexpr double kSettleSeconds = 10;

  // A command's outcome: run `frames` frames, or let `seconds` pass, then answer with
  // `answer()`. Commands that take no time have neither. With `until` (settle), the time
  // ends early once it holds; it is asked before each frame, or polled between frames.
  struct Step {
    long frames = 0;
    double seconds = 0;
    std::function<json()> answer;
    std::function<bool()> until;
  };

  // The session must have been started.
  Driver(GameSession& session, Platform& platform, DriverHost& host);

  // The step for one line; nullopt for a blank or comment line.
  std::optional<Step> parse(std::string_view line);
  // Frames a span of time takes at 1/60 s each (a part frame counts as one).
  static long framesFor(double seconds);
  // The session's time, {"t": seconds}, rounded to the microsecond.
  json timeNow() const;

 private:
  json tap(const std::string& window, const std::string& object, Step& step);
  json tapAt(Vec2 point, Step& step);
  json hold(const std::string& window, const std::string& object, Step& step);
  json rect(const std::string& window, const std::string& object);
  json call(const std::string& className, const std::string& method);
  json text(const std::string& window, const std::string& object);
  // What keeps the scene from rest before virtual time `end`; empty when nothing does.
  json busy(double end) const;

  GameSession& session_;
  Platform& platform_;
  DriverHost& host_;
  std::optional<Vec2> holding_;  // where the finger of `hold` is down
};

}  // namespace mg
