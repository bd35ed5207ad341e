/*
 * Answers the engine's platform requests on a desktop: it opens links in a separate process, reads
 * the language from the environment and keeps a clock in 100 ns ticks. Links pass through
 * openerArguments before anything is started. The clock stores UTC only, and local time is that
 * value plus an offset fixed at construction. Requests without a desktop counterpart are logged or
 * passed to a hook.
 */
#include "engine/DesktopPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/CalendarTime.h"
#include "engine/LanguageNames.h"
#include "engine/Log.h"

#ifndef MINDGRID_VERSION
#define MINDGRID_VERSION "0.0.0"
#endif

extern char** environ;

namespace mg {
namespace {

bool isSchemeChar(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

DesktopPlatform::DesktopPlatform() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_gmtoff is in seconds east of UTC, so UTC+1 gives 3600 times kTicksPerSecond. If the
  // conversion fails the offset stays 0 and local time equals UTC.
  if (localtime_r(&now, &local)) offsetTicks_ = static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::string DesktopPlatform::applicationVersion() const { return MINDGRID_VERSION; }

std::optional<std::vector<std::string>> DesktopPlatform::openerArguments(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (size_t i = 0; i < colon; ++i)
    if (!isSchemeChar(url[i], i == 0)) return std::nullopt;
  // Lower case is for the comparison only; the URL is handed on as it was written.
  const std::string scheme = asciiLower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.size() <= 2 || rest.substr(0, 2) != "//") return std::nullopt;
  } else if (scheme == "mailto") {
    if (rest.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return std::vector<std::string>{"xdg-open", std::string(url)};
}

// True means that the process was started, not that it succeeded, since its exit status is
// discarded.
bool DesktopPlatform::spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow the strings in argv, which must stay unchanged until the spawn call
  // returns.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawnp finds the end of the arguments by this null pointer.
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reap the opener when it exits, without blocking the game or touching SIGCHLD.
  try {
    std::thread([pid] {
      // A signal can interrupt the wait before the child exits, so only EINTR repeats it.
      while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // std::thread throws when no thread can be made. The program is already running by then, so
    // the result is still true.
    waitpid(pid, nullptr, WNOHANG);
  }
  return true;
}

bool DesktopPlatform::openUrl(const std::string& url) {
  const auto argv = openerArguments(url);
  if (!argv) {
    Log::error("refused to open \"" + url + "\": only http, https and mailto links are opened");
    return false;
  }
  Log::info("opening " + url);
  // A launcher that has been set takes the place of the real spawn and receives the same checked
  // arguments.
  const bool started = launcher_ ? launcher_(*argv) : spawnDetached(*argv);
  if (!started) Log::error("could not start " + (*argv)[0] + " to open " + url);
  return started;
}

void DesktopPlatform::releaseUnusedAssets() {
  Log::debug("releasing unused assets");
  if (releaseHook_) releaseHook_();
}

void DesktopPlatform::collectGarbage() { Log::debug("garbage collection requested; memory is freed as it goes"); }

std::string DesktopPlatform::languageNameFromLocale(std::string_view locale) { return mg::languageNameFromLocale(locale); }

// The first non-empty value decides alone: if its code is unknown the result is "Unknown", and
// later variables are not tried.
std::string DesktopPlatform::languageNameFromEnvironment(const LocaleVariables& vars) {
  std::string_view first = vars.language;
  while (!first.empty() && first.front() == ':') first.remove_prefix(1);
  // With ":de:en" the loop above leaves "de:en" and this keeps "de". Without a colon the whole
  // value stays.
  first = first.substr(0, first.find(':'));
  for (std::string_view value : {first, std::string_view(vars.lcAll), std::string_view(vars.lcMessages),
                                 std::string_view(vars.lang)})
    if (!value.empty()) return languageNameFromLocale(value);
  return "English";
}

std::string DesktopPlatform::systemLanguage() const {
  if (!languageOverride_.empty()) return languageOverride_;
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty string, so it is passed over just like one set to
    // nothing.
    return std::string(value ? value : "");
  };
  return languageNameFromEnvironment({variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")});
}

void DesktopPlatform::startClock() const {
  if (clockStarted_) return;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // One tick is 100 ns, so a second of 1,000,000,000 ns adds 10,000,000 ticks to the epoch's own
  // tick count.
  utcTicks_ = kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  clockStarted_ = true;
}

int64_t DesktopPlatform::utcNowTicks() const {
  startClock();
  return utcTicks_;
}

int64_t DesktopPlatform::localNowTicks() const { return utcNowTicks() + offsetTicks_; }

void DesktopPlatform::advanceClock(double seconds) {
  // The clock must be started first, or the next reading would overwrite the advance with the real
  // time.
  startClock();
  utcTicks_ += ticksFromSeconds(seconds);
}

void DesktopPlatform::setClockLocal(int64_t localTicks) {
  // Marks the clock as started so that a later reading keeps the time set here.
  clockStarted_ = true;
  utcTicks_ = localTicks - offsetTicks_;
}

void DesktopPlatform::createNotificationChannel(const std::string& id, const std::string& name,
                                                const std::string& description) {
  Log::info("notification channel \"" + id + "\" (" + name + "): " + description);
}

void DesktopPlatform::postNotification(const Notification& n) {
  Log::info("notification on \"" + n.channelId + "\" in " + std::to_string(n.delaySeconds) + " s: " + n.title + " - " +
            n.text);
}

void DesktopPlatform::moveToBackground() {
  if (backgroundHook_) {
    backgroundHook_();
    return;
  }
  Log::info("move to background requested; the desktop window stays where it is");
}

}  // namespace mg
