/*
 * Connects the game's platform calls to the browser page through the bridge functions. Links are
 * filtered by prefix before they reach the page, while notifications, vibration and leaving the
 * game are passed straight on.
 */
#include "web/src/WebPlatform.h"

#include "engine/CalendarTime.h"
#include "engine/Log.h"
#include "web/src/Bridge.h"

#ifndef MINDGRID_VERSION
#define MINDGRID_VERSION "0.0.0"
#endif

namespace mg::web {

std::string WebPlatform::applicationVersion() const { return MINDGRID_VERSION; }

// The prefix test is case-sensitive and runs before the bridge call, so a refused link is logged
// and returns false without reaching the page.
bool WebPlatform::openUrl(const std::string& url) {
  // Only web and mail links; the page opens them in a new tab.
  if (!(url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:"))) {
    Log::error("refused to open \"" + url + "\": only http, https and mailto links are opened");
    return false;
  }
  Log::info("opening " + url);
  mgOpenUrl(url.c_str());
  return true;
}

// Only the UTC count moves; local time is derived from it by a fixed offset, so both advance
// together.
void WebPlatform::advanceClock(double seconds) { utcTicks_ += ticksFromSeconds(seconds); }

void WebPlatform::createNotificationChannel(const std::string& id, const std::string&, const std::string&) {
  Log::debug("notification channel " + id + " (the browser has one kind of notification)");
}

void WebPlatform::postNotification(const Notification& n) { mgNotify(n.title.c_str(), n.text.c_str(), n.delaySeconds); }

void WebPlatform::moveToBackground() { mgLeaveGame(); }

void WebPlatform::vibrate(int milliseconds) { mgVibrate(milliseconds); }

}  // namespace mg::web
