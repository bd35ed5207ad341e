#pragma once

#include <string>
#include <vector>

#include "engine/CalendarTime.h"
#include "engine/Platform.h"

namespace mg {

// A platform for tests and the headless driver: everything is settable and every request
// is recorded. The clock starts at 2024-01-01 12:00:00 UTC with a zero offset.
class FakePlatform final : public Platform {
 public:
  std::string applicationVersion() const override { return version; }
  void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  bool openUrl(const std::string& url) override {
    urlsOpened.push_back(url);
    return opensUrls;
  }
  void releaseUnusedAssets() override { ++releaseCalls; }
  void collectGarbage() override { ++gcCalls; }
  std::string systemLanguage() const override { return language; }
  int64_t utcNowTicks() const override { return utcTicks_; }
  int64_t localNowTicks() const override { return utcTicks_ + offsetTicks_; }
  void advanceClock(double seconds) override;
  void setClockLocal(int64_t localTicks) override { utcTicks_ = localTicks - offsetTicks_; }
  void createNotificationChannel(const std::string& id, const std::string& name,
                                 const std::string& description) override;
  void postNotification(const Notification& n) override { notificationsPosted.push_back(n); }
  void moveToBackground() override { ++backgroundRequests; }
  void setTargetFrameRate(int fps) override { frameRate_ = fps; }
  int targetFrameRate() const override { return frameRate_; }

  void setClockUtc(int64_t utcTicks) { utcTicks_ = utcTicks; }
  // Local time = UTC + offset; the UTC moment stays where it is.
  void setUtcOffsetSeconds(int seconds) { offsetTicks_ = seconds * kTicksPerSecond; }

  struct Channel {
    std::string id, name, description;
  };

  std::string version = "1.0.0";
  std::string language = "English";
  std::vector<std::string> urlsOpened;
  std::vector<int> vibrations;  // the length of each buzz asked for, in order
  bool opensUrls = true;  // false: as if no browser or mail program were installed
  std::vector<Notification> notificationsPosted;
  std::vector<Channel> channels;
  int backgroundRequests = 0;
  int releaseCalls = 0;
  int gcCalls = 0;

 private:
  int64_t utcTicks_ = 638'397'072'000'000'000;  // 2024-01-01 12:00:00
  int64_t offsetTicks_ = 0;
  int frameRate_ = -1;
};

}  // namespace mg
