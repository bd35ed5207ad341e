#pragma once
#include <functional>

#include "engine/CalendarTime.h"
#include "engine/Platform.h"

namespace mg::web {

// The platform in a browser tab. Like the desktop's, the clock reads the real time once (or
// the page's ?now=) and then moves only with the game's time and the time spent hidden.
// Links open in a new tab; notifications are the browser's, shown when the player allowed
// them; moving to the background leaves the game the way the browser allows.
class WebPlatform final : public Platform {
 public:
  WebPlatform(int64_t utcTicks, int utcOffsetSeconds, std::string language)
      : utcTicks_(utcTicks), offsetTicks_(utcOffsetSeconds * kTicksPerSecond), language_(std::move(language)) {}

  std::string applicationVersion() const override;
  bool openUrl(const std::string& url) override;
  void releaseUnusedAssets() override {}
  void collectGarbage() override {}
  std::string systemLanguage() const override { return language_; }
  int64_t utcNowTicks() const override { return utcTicks_; }
  int64_t localNowTicks() const override { return utcTicks_ + offsetTicks_; }
  void advanceClock(double seconds) override;
  void setClockLocal(int64_t localTicks) override { utcTicks_ = localTicks - offsetTicks_; }
  void createNotificationChannel(const std::string& id, const std::string& name,
                                 const std::string& description) override;
  void postNotification(const Notification& n) override;
  void moveToBackground() override;
  void vibrate(int milliseconds) override;
  void setTargetFrameRate(int fps) override { frameRate_ = fps; }
  int targetFrameRate() const override { return frameRate_; }

 private:
  int64_t utcTicks_;
  int64_t offsetTicks_;
  std::string language_;
  int frameRate_ = -1;
};

}  // namespace mg::web
