#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/SoftwarePainter.h"
#include "render/AreaRedraw.h"
#include "driver/Driver.h"
#include "driver/GameSession.h"
#include "engine/Event.h"
#include "engine/Platform.h"

namespace mg::app {

// The driver on the desktop without a window: frames are exactly 1/60 s of virtual time
// and run at once, the device clock moves with them, shots are drawn in software into a
// PNG file the size of the session's screen.
class HeadlessDriver final : private DriverHost {
 public:
  static constexpr double kFrame = Driver::kFrame;

  // The session must have been started; fonts may be null (shots then have no text).
  HeadlessDriver(GameSession& session, Platform& platform, const FontLibrary* fonts);
  ~HeadlessDriver() override;
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // The answer to one line; nullopt for a blank or comment line.
  std::optional<nlohmann::ordered_json> execute(std::string_view line);
  // Runs every line of the input until it ends or a `quit`; the exit status.
  int run(std::istream& in, std::ostream& out);
  bool finished() const { return finished_; }
  // Runs after every frame the driver plays.
  std::function<void()> afterFrame;

 private:
  PixelRect toScreen(const Rect& canvasRect) const override;
  json shot(const std::string& file) override;
  json restart() override;
  json quit() override;
  void showRedraw(bool on) override;
  void drawRedrawFrame();

  GameSession& session_;
  Platform& platform_;
  const FontLibrary* fonts_;
  Driver driver_;
  bool finished_ = false;
  bool quitRequested_ = false;  // the game asked to end (the quit confirmation's yes)
  // With `redraw on`, every frame is drawn by areas into a frame kept from the last one,
  // with the areas outlined, and shots show that frame.
  std::unique_ptr<TextMeasurer> measurer_;
  std::unique_ptr<SoftwarePainter> redrawFrame_;
  std::unique_ptr<AreaRedraw> redraw_;
  // A load replaced the save: the game starts again on it after the frame.
  EventLink progressLink_;
  bool restartDue_ = false;
};

}  // namespace mg::app
