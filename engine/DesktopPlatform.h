#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.h"

namespace mg {

// The platform of the desktop program. Its clock reads the real clock once, at the first
// reading, and from then on moves only with virtual time (advanceClock) or when set.
class DesktopPlatform final : public Platform {
 public:
  DesktopPlatform();

  std::string applicationVersion() const override;
  bool openUrl(const std::string& url) override;
  void releaseUnusedAssets() override;
  void collectGarbage() override;
  std::string systemLanguage() const override;
  int64_t utcNowTicks() const override;
  int64_t localNowTicks() const override;
  void advanceClock(double seconds) override;
  void setClockLocal(int64_t localTicks) override;
  void createNotificationChannel(const std::string& id, const std::string& name,
                                 const std::string& description) override;
  void postNotification(const Notification& n) override;
  void moveToBackground() override;
  void setTargetFrameRate(int fps) override { frameRate_ = fps; }
  int targetFrameRate() const override { return frameRate_; }

  // Hooks the app sets: minimising the window, dropping cached textures and sounds.
  void setMoveToBackgroundHook(std::function<void()> hook) { backgroundHook_ = std::move(hook); }
  void setReleaseUnusedAssetsHook(std::function<void()> hook) { releaseHook_ = std::move(hook); }
  // Replaces the language read from the environment (the driver's --system-language).
  void setSystemLanguage(std::string name) { languageOverride_ = std::move(name); }
  // Starts a program with the given argv without waiting for it; true if it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // The argv that opens a URL with the system opener, the URL as one element; nullopt for
  // URLs whose scheme is not http, https or mailto, or that hold control characters.
  static std::optional<std::vector<std::string>> openerArguments(std::string_view url);
  // The language's English name from the locale variables, LANGUAGE first (its first
  // entry), then LC_ALL, LC_MESSAGES, LANG; the first one set and non-empty counts.
  struct LocaleVariables {
    std::string language, lcAll, lcMessages, lang;
  };
  static std::string languageNameFromEnvironment(const LocaleVariables& vars);
  // "de_DE.UTF-8" -> "German"; "C", "POSIX" and "" -> "English"; an unknown code -> "Unknown".
  static std::string languageNameFromLocale(std::string_view locale);
  // Starts argv[0] found on PATH with posix_spawnp; a helper thread reaps it.
  static bool spawnDetached(const std::vector<std::string>& argv);

 private:
  void startClock() const;

  mutable bool clockStarted_ = false;
  mutable int64_t utcTicks_ = 0;
  int64_t offsetTicks_ = 0;
  int frameRate_ = -1;
  std::string languageOverride_;
  std::function<void()> backgroundHook_;
  std::function<void()> releaseHook_;
  Launcher launcher_;
};

}  // namespace mg
