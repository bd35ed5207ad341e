#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mg {

struct Notification {
  std::string channelId, title, text;
  double delaySeconds = 0;
};

// Application and device services. The device clock moves only with the game's virtual time
// (advanceClock) or when set, so tests and the driver control it exactly.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::string applicationVersion() const = 0;
  // Hands the link to the system; false when nothing could be started to open it.
  virtual bool openUrl(const std::string& url) = 0;
  virtual void releaseUnusedAssets() = 0;
  virtual void collectGarbage() = 0;
  // The device language's English name, e.g. "German", "English", "Unknown".
  virtual std::string systemLanguage() const = 0;
  virtual int64_t utcNowTicks() const = 0;
  virtual int64_t localNowTicks() const = 0;
  virtual void advanceClock(double seconds) = 0;
  virtual void setClockLocal(int64_t localTicks) = 0;
  virtual void createNotificationChannel(const std::string& id, const std::string& name,
                                         const std::string& description) = 0;
  virtual void postNotification(const Notification& n) = 0;
  virtual void moveToBackground() = 0;
  // A short buzz of the device, where it has one; nothing elsewhere.
  virtual void vibrate(int /*milliseconds*/) {}
  // The player confirmed leaving the game. A program that can end (the desktop window,
  // the headless driver) has set a quit hook: it runs and the answer is true. A phone app
  // has none (false) and is sent to the background instead.
  bool quitApplication() {
    if (!quitHook_) return false;
    quitHook_();
    return true;
  }
  void setQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }
  virtual void setTargetFrameRate(int fps) = 0;
  virtual int targetFrameRate() const = 0;

  // The process-wide platform. Until one is installed, a fake stands in so that engine
  // code never meets a null platform; null restores that stand-in.
  static Platform& current();
  static void setCurrent(Platform* p);

 private:
  std::function<void()> quitHook_;
};

}  // namespace mg
