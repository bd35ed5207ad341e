#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/FontLibrary.h"
#include "app/GameSession.h"
#include "engine/Platform.h"

namespace mg::app {

// Plays the real scene without a window from text commands, one a line, and answers each
// with one line of JSON (see the driver's table in the design notes). Frames are exactly
// 1/60 s of virtual time; the device clock moves with them.
class HeadlessDriver {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // The session must have been started; fonts may be null (shots then have no text).
  HeadlessDriver(GameSession& session, Platform& platform, const FontLibrary* fonts);

  // The answer to one line; nullopt for a blank or comment line.
  std::optional<nlohmann::ordered_json> execute(std::string_view line);
  // Runs every line of the input until it ends or a `quit`; the exit status.
  int run(std::istream& in, std::ostream& out);
  bool finished() const { return finished_; }

 private:
  nlohmann::ordered_json timeNow();
  void frames(long n);
  nlohmann::ordered_json tap(const std::string& window, const std::string& object);
  nlohmann::ordered_json call(const std::string& className, const std::string& method);
  nlohmann::ordered_json text(const std::string& window, const std::string& object);
  nlohmann::ordered_json shot(const std::string& file);

  GameSession& session_;
  Platform& platform_;
  const FontLibrary* fonts_;
  bool finished_ = false;
};

}  // namespace mg::app
